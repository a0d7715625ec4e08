/*
 * Records the UDP datagrams sent to port 5025 of the loopback address. A thread started by the
 * constructor moves them from the socket into a list, which callers read under the same mutex. To
 * bring the list up to date, a reader sends a marker datagram to the port and waits until the
 * thread has counted it. A byte in the stop pipe ends the thread, and the destructor joins it
 * before closing the descriptors.
 */
#include "support/testPrinter.h"

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// Not a byte of the calculator's: each of its datagrams holds one byte.
static const std::string marker = "\xff\xfe test printer marker";

struct TestPrinter::State {
  std::mutex               mutex;
  std::vector<std::string> datagrams;
  std::condition_variable  marked;
  unsigned                 markers = 0;
  std::thread              thread;
};

TestPrinter::TestPrinter() : state_(new State) {
  socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if(socket_ < 0) {
    return;
  }
  const int reuse = 1;
  setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
  const int buffer = 1 << 20;
  setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof(buffer));
  sockaddr_in address = {};
  address.sin_family      = AF_INET;
  address.sin_port        = htons(5025);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // After either failure socket_ is -1, so listening() answers false and no thread runs.
  if(bind(socket_, (const sockaddr *)&address, sizeof(address)) != 0 || pipe(stopPipe_) != 0) {
    close(socket_);
    socket_ = -1;
    return;
  }
  // Started last, because run() polls both descriptors at once.
  state_->thread = std::thread([this] { run(); });
}

TestPrinter::~TestPrinter() {
  if(state_->thread.joinable()) {
    const char stop = 1;
    (void)!write(stopPipe_[1], &stop, 1);
    // The join comes before the closing and the delete: run() uses the descriptors and the state
    // until it returns.
    state_->thread.join();
  }
  for(int fd : {socket_, stopPipe_[0], stopPipe_[1]}) {
    if(fd >= 0) {
      close(fd);
    }
  }
  delete state_;
}

void TestPrinter::run() {
  pollfd fds[2] = {{socket_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
  for(;;) {
    // An interrupted poll is simply tried again.
    if(poll(fds, 2, -1) < 0) {
      continue;
    }
    if(fds[1].revents != 0) {
      return;
    }
    if(fds[0].revents & POLLIN) {
      char data[64];
      const ssize_t n = recv(socket_, data, sizeof(data), 0);
      if(n >= 0) {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if(std::string(data, (size_t)n) == marker) {
          state_->markers++;
          state_->marked.notify_all();
        }
        else {
          state_->datagrams.emplace_back(data, (size_t)n);
        }
      }
    }
  }
}

std::vector<std::string> TestPrinter::datagrams() {
  // A datagram on the loopback is in the listener's queue when its send
  // returns: a marker sent now arrives after every byte sent before.
  std::unique_lock<std::mutex> lock(state_->mutex);
  // Read under the lock, so that the marker sent below cannot be counted already.
  const unsigned before = state_->markers;
  const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = {};
  address.sin_family      = AF_INET;
  address.sin_port        = htons(5025);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if(s >= 0) {
    sendto(s, marker.data(), marker.size(), 0, (const sockaddr *)&address, sizeof(address));
    close(s);
  }
  // Waiting releases the mutex, which lets run() store and count. After five seconds the list is
  // returned as it stands.
  state_->marked.wait_for(lock, std::chrono::seconds(5), [&] { return state_->markers != before; });
  return state_->datagrams;
}

std::vector<uint8_t> TestPrinter::bytes() {
  std::vector<uint8_t> result;
  for(const std::string &d : datagrams()) {
    for(char c : d) {
      result.push_back((uint8_t)c);
    }
  }
  return result;
}

void TestPrinter::clear() {
  // Takes in what is still queued, then releases the mutex, which is locked again below.
  datagrams();
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->datagrams.clear();
}

std::string describeBytes(const std::vector<uint8_t> &bytes) {
  std::string text;
  for(uint8_t b : bytes) {
    // A '<' is written as <60>, so it cannot be taken for the start of a number.
    if(b >= 32 && b < 127 && b != '<') {
      text.push_back((char)b);
    }
    else {
      text += "<" + std::to_string(b) + ">";
    }
  }
  return text;
}
