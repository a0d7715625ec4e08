// Runs a piece of the calculator in a child process with a deadline, so that
// code that blocks or reads without end is stopped after a few seconds
// instead of stopping the tests. The child's exit status is its answer.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

// The answer of a child that was still running at the deadline (or died).
constexpr int CHILD_STILL_RUNNING = -1;

// Runs body() in a child process; answers the status the child exits with
// (body's answer, 0..255), or CHILD_STILL_RUNNING when the child did not end
// within `seconds` (it is killed then) or did not end by itself.
template <typename Body>
int runInChildWithDeadline(Body body, int seconds = 3) {
  fflush(stdout);
  fflush(stderr);
  const pid_t child = fork();
  if(child == 0) {
    _exit(body());
  }
  if(child < 0) {
    ADD_FAILURE() << "no child process";
    return CHILD_STILL_RUNNING;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while(waitpid(child, &status, WNOHANG) == 0) {
    if(std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return CHILD_STILL_RUNNING;
    }
    usleep(10000);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : CHILD_STILL_RUNNING;
}
