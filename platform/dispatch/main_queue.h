// The run loop of the app's main thread (the platform's main dispatch queue), built on a
// libuv loop so that other event sources (signals, standard input) can share the thread.
#pragma once

#include <uv.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "dispatch/task_runner.h"

namespace dispatch {

// Tasks run one at a time on the thread that calls run(), in the order they became ready.
// async() and after() may be called from any thread. A task that throws ends the process.
//
// run(), onSignal(), onLines() and loop() belong to the queue's thread: call them from a
// task, or before run() starts and after it has returned. Destroy the queue only while
// run() is not executing; tasks still pending then are destroyed without running. Breaking
// these rules ends the process (QS_CHECK).
class MainQueue final : public TaskRunner {
 public:
  MainQueue();
  ~MainQueue() override;
  MainQueue(const MainQueue&) = delete;
  MainQueue& operator=(const MainQueue&) = delete;

  // The process's one main queue. It is never destroyed, so threads that outlive main()
  // can still post to it.
  static MainQueue& main();

  // Runs task after every task made ready before it.
  void async(Task task) override;

  // Runs task once, no earlier than delay from now by the monotonic clock, and only when
  // the queue is free. Tasks with the same deadline run in the order they were scheduled.
  void after(std::chrono::nanoseconds delay, Task task) override;

  // Runs tasks on the calling thread until stop(); the calling thread becomes the queue's.
  void run();

  // Makes run() return once the task now running is done; ready tasks stay for a later
  // run(). A stop() before run() makes that run() return without running anything.
  void stop();

  // Whether the calling thread is the one inside run().
  bool isCurrent() const override;

  // The underlying loop, for joining further event sources to the queue's thread.
  uv_loop_t* loop();

  // Runs handler on the queue each time the process receives signum; but a signal that
  // every thread blocks (see termination_signals.h) never arrives here.
  void onSignal(int signum, std::function<void()> handler);

  // Reads fd (a pipe, socket, terminal or file) until its end and hands each line to onLine
  // on the queue, without its '\n' or a '\r' before it; a last line lacking '\n' comes too.
  // onEnd follows the last line, also when reading fails. fd stays the caller's: the queue
  // reads through a descriptor of its own (a terminal is opened anew, anything else is
  // duplicated), which it switches to non-blocking reads; a duplicate shares that mode with fd.
  void onLines(int fd, std::function<void(std::string line)> onLine, std::function<void()> onEnd);

 private:
  // An event source this queue joined to its loop; freed once its handle has closed.
  class Source {
   public:
    virtual ~Source() = default;
    virtual uv_handle_t* handle() = 0;
  };
  class SignalSource;
  class PollLineSource;

  void adopt(std::unique_ptr<Source> source);
  void close(Source& source);
  static void onSourceClosed(uv_handle_t* handle);
  static void closeEverything(uv_handle_t* handle, void* queue);

  static void onWake(uv_async_t* wake);
  static void onTimer(uv_timer_t* timer);
  void serve();
  bool stopIfAsked();
  void promoteDueTimers();
  void runReadyTasks();
  void armTimer();
  void drop(Task task);
  // Ends the process unless the calling thread may use the loop (see the class comment).
  void checkLoopThread() const;

  uv_loop_t loop_{};
  uv_async_t wake_{};
  uv_timer_t timer_{};
  // The queue's thread only.
  std::map<uv_handle_t*, std::unique_ptr<Source>> sources_;
  bool stopping_ = false;

  std::mutex mutex_;
  std::deque<Task> ready_;
  std::multimap<std::chrono::steady_clock::time_point, Task> timers_;
  bool accepting_ = true;

  std::atomic<bool> stopRequested_{false};
  std::atomic<std::thread::id> owner_{};
};

}  // namespace dispatch
