"""What the structure checks of the source share: the walk over the source
files in a fixed order, and the report of the faults found."""
import os


def sourceFiles(srcDir):
    """Yields (path relative to srcDir with '/', full path) of every .cpp and
    .h file, folders and files in name order."""
    for folder, folders, files in os.walk(srcDir):
        folders.sort()
        for name in sorted(files):
            if name.endswith(('.cpp', '.h')):
                full = os.path.join(folder, name)
                yield os.path.relpath(full, srcDir).replace(os.sep, '/'), full


def report(found, faults, allRight):
    """Prints each fault and a closing line; answers the exit status."""
    for line in found:
        print(line)
    if found:
        print('%d faults of the %s' % (len(found), faults))
        return 1
    print(allRight)
    return 0
