/*
 * Shares numbered parts between the calling thread and a pool that grows to fit the largest run so
 * far. A run publishes its function and counters under mutex_, raises run_ and wakes the pool;
 * caller and pool threads then claim indices until none is left. The caller leaves only after the
 * last part has finished.
 */
#include "ui/dialogs/parallel_parts.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace rocket {
namespace {

// The kept threads: each waits for a run, takes parts until none is left, and waits again.
class KeptThreads {
public:
    ~KeptThreads() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    // runMutex_ stays held for the whole run, because mutex_ is released while parts execute; a
    // part must therefore not start a run of several parts itself. The caller works too: 4 parts
    // need 3 kept threads, and a later run of 2 starts none.
    void run(std::size_t parts, const std::function<void(std::size_t)>& part) {
        std::lock_guard<std::mutex> oneRun(runMutex_);
        std::unique_lock<std::mutex> lock(mutex_);
        while (threads_.size() + 1 < parts) threads_.emplace_back([this] { serve(); });
        part_ = &part;
        parts_ = parts;
        nextPart_ = 0;
        partsDone_ = 0;
        failures_.clear();
        ++run_;
        wake_.notify_all();
        while (takePart(lock)) {}
        // With no index left to claim, other threads may still be executing theirs, and they use
        // the caller's function.
        finished_.wait(lock, [this] { return partsDone_ == parts_; });
        part_ = nullptr;
        // Failures are kept in order of finishing, so this need not be the lowest index.
        if (!failures_.empty()) std::rethrow_exception(failures_.front());
    }

private:
    void serve() {
        std::unique_lock<std::mutex> lock(mutex_);
        std::uint64_t served = run_;
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || run_ != served; });
            if (stopping_) return;
            served = run_;
            while (takePart(lock)) {}
        }
    }

    // Runs the next part of the run, if one is left, with the lock released meanwhile.
    bool takePart(std::unique_lock<std::mutex>& lock) {
        if (part_ == nullptr || nextPart_ >= parts_) return false;
        // Claimed under the lock, so no index is run twice.
        const std::size_t index = nextPart_++;
        const std::function<void(std::size_t)>& part = *part_;
        lock.unlock();
        std::exception_ptr failure;
        try {
            part(index);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        if (failure) failures_.push_back(failure);
        if (++partsDone_ == parts_) finished_.notify_all();
        return true;
    }

    std::mutex runMutex_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::vector<std::thread> threads_;
    const std::function<void(std::size_t)>* part_ = nullptr;
    std::size_t parts_ = 0;
    std::size_t nextPart_ = 0;
    std::size_t partsDone_ = 0;
    std::uint64_t run_ = 0;
    bool stopping_ = false;
    std::vector<std::exception_ptr> failures_;
};

}  // namespace

void RunInParallel(std::size_t parts, const std::function<void(std::size_t part)>& part) {
    if (parts == 0) return;
    if (parts == 1) return part(0);
    static KeptThreads threads;
    threads.run(parts, part);
}

}  // namespace rocket
