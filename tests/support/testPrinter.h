// The printer of the tests: a UDP listener on 127.0.0.1:5025 (the port the
// calculator prints to) that records every datagram in order, on a thread
// of its own so that long prints are not dropped by a full socket buffer.
// The tests that use it share one CTest resource lock (the port).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TestPrinter {
public:
  // Listens at once; check listening() (the port may be taken).
  TestPrinter();
  ~TestPrinter();
  TestPrinter(const TestPrinter &) = delete;
  TestPrinter &operator=(const TestPrinter &) = delete;

  bool listening() const { return socket_ >= 0; }
  // Every byte received so far, one per datagram; waits until no datagram
  // came for a short while, so that all bytes sent before the call are in.
  std::vector<uint8_t> bytes();
  // The datagrams received so far (each should hold one byte).
  std::vector<std::string> datagrams();
  // Forgets what was received.
  void clear();

private:
  void run();
  int socket_ = -1;
  int stopPipe_[2] = {-1, -1};
  struct State;
  State *state_;
};

// Bytes as text for failure messages: printable ASCII as it is, others
// as <n>.
std::string describeBytes(const std::vector<uint8_t> &bytes);
