# Script commands timed from outside, through the program as a user runs it:
#   build/release/ulmet --script bench/scriptCommandTimes.tcl > /dev/null
# (the trace each item prints goes to standard output, so to /dev/null here;
# the figures come on standard error). Under a window:
#   xvfb-run -a build/release/fyrel --script bench/scriptCommandTimes.tcl > /dev/null
# Run it in an empty folder: the run ends by writing the backup file there.

set n 20000
set t0 [clock microseconds]
for {set i 0} {$i < $n} {incr i} { nim 2; nim 3; catfn + }
set t1 [clock microseconds]
puts stderr [format "script nim 2; nim 3; catfn +: %.1f us per command" [expr {($t1 - $t0) / (3.0 * $n)}]]

# A 20 x 20 matrix of 34-digit values in Y, a real in X, swapped each time.
nim 20; nim 20; catfn M.NEW; catfn STO 10; catfn INDEX 10
for {set k 1} {$k <= 400} {incr k} { nim [format "1.%033d" $k]; catfn STOSEQ }
catfn RCL 10
nim 2
set n 5000
set t0 [clock microseconds]
for {set i 0} {$i < $n} {incr i} { catfn x⇄y }
set t1 [clock microseconds]
puts stderr [format "script catfn x⇄y with a 20 x 20 matrix of 34-digit values in X or Y: %.1f us per command" [expr {($t1 - $t0) / double($n)}]]
