// What the headless desktop's user answers to a modal question (a message box, a
// pop-up menu): the answers a test scripted, taken in order, and a record of
// every question shown with the answer it got.
#pragma once

#include <deque>
#include <mutex>
#include <vector>

namespace port::driver {

template <class Answer, class Record>
class ScriptedReplies {
public:
    void Script(Answer answer) {
        std::lock_guard<std::mutex> hold(lock_);
        answers_.push_back(answer);
    }
    // The next scripted answer, or `unscripted` when none is left; `record` makes
    // the record of the question from the answer given.
    template <class MakeRecord>
    Answer Take(Answer unscripted, MakeRecord record) {
        std::lock_guard<std::mutex> hold(lock_);
        Answer answer = unscripted;
        if (!answers_.empty()) {
            answer = answers_.front();
            answers_.pop_front();
        }
        shown_.push_back(record(answer));
        return answer;
    }
    std::vector<Record> Shown() {
        std::lock_guard<std::mutex> hold(lock_);
        return shown_;
    }
    // Forgets both what was shown and the answers not used yet.
    void Clear() {
        std::lock_guard<std::mutex> hold(lock_);
        shown_.clear();
        answers_.clear();
    }

private:
    std::mutex lock_;
    std::deque<Answer> answers_;
    std::vector<Record> shown_;
};

}  // namespace port::driver
