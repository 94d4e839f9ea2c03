#include "foundation/deferred_file_work.h"

#include <pthread.h>

#include <deque>
#include <mutex>
#include <utility>

namespace foundation {
namespace {

struct Job {
  std::string key;
  std::function<void()> work;
};

class DeferredWork {
 public:
  static DeferredWork& shared() {
    // Destroyed at exit, after doing what is still kept.
    static DeferredWork work;
    return work;
  }

  void add(Job job) {
    std::unique_lock lock(mutex_);
    for (auto& kept : jobs_) {
      if (kept.key == job.key) {
        std::swap(kept.work, job.work);
        lock.unlock();
        return;  // the replaced work is dropped here, outside the lock
      }
    }
    jobs_.push_back(std::move(job));
  }

  void run() {
    std::unique_lock lock(mutex_);
    while (!jobs_.empty()) {
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job.work();
      job.work = nullptr;
      lock.lock();
    }
  }

  ~DeferredWork() { run(); }

  DeferredWork(const DeferredWork&) = delete;
  DeferredWork& operator=(const DeferredWork&) = delete;

 private:
  DeferredWork() {
    // Held across a fork, so that the child's copy of the mutex is in a known state.
    ::pthread_atfork([] { shared().mutex_.lock(); }, [] { shared().mutex_.unlock(); },
                     [] {
                       shared().jobs_.clear();
                       shared().mutex_.unlock();
                     });
  }

  std::mutex mutex_;
  std::deque<Job> jobs_;  // oldest first
};

}  // namespace

void deferFileWork(std::string key, std::function<void()> work) {
  DeferredWork::shared().add({std::move(key), std::move(work)});
}

void runDeferredFileWork() { DeferredWork::shared().run(); }

}  // namespace foundation
