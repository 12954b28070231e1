/*
 * Checks the notification source: every subscriber receives every fired code with pointer-sized
 * arguments intact, in subscription order. A Fire from inside a handler completes within it.
 * Destroying a source deletes its handlers but never their targets. A handler that cannot be
 * allocated makes Subscribe return nullptr and is skipped when firing. Targets log each call into
 * a shared vector, so a single comparison checks both delivery order and arguments.
 */
#include "forms/browser/web_notify.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

struct Call {
    int target;
    UINT code;
    UINT_PTR parameter;
    LONG_PTR value;
    bool operator==(const Call& other) const {
        return target == other.target && code == other.code && parameter == other.parameter &&
               value == other.value;
    }
};

// A form-like target: one OnWebNotify, handling only the codes it knows.
class Target {
public:
    Target(int id, std::vector<Call>* log) : m_id(id), m_log(log) {}
    ~Target() { ++destructions; }
    void OnWebNotify(UINT code, UINT_PTR parameter, LONG_PTR value) {
        m_log->push_back(Call{m_id, code, parameter, value});
        // Only code 7 counts as handled, so other codes are still logged but leave handled
        // unchanged.
        if (code == 7) ++handled;
    }
    int handled = 0;
    static int destructions;

private:
    int m_id;
    std::vector<Call>* m_log;
};
int Target::destructions = 0;

// A subscription handler that counts its deletions.
int g_handlersDeleted = 0;
template <class T, class F>
class CountedHandler : public CCWebNotifyEventHandler<T, F> {
public:
    using CCWebNotifyEventHandler<T, F>::CCWebNotifyEventHandler;
    ~CountedHandler() override { ++g_handlersDeleted; }
};

// A subscription handler that can never be allocated.
template <class T, class F>
class UnallocatableHandler : public CCWebNotifyEventHandler<T, F> {
public:
    using CCWebNotifyEventHandler<T, F>::CCWebNotifyEventHandler;
    // Subscribe is expected to return nullptr when this nothrow form yields nullptr. The matching
    // delete does nothing because nothing was ever allocated.
    static void* operator new(std::size_t, const std::nothrow_t&) noexcept { return nullptr; }
    static void operator delete(void*) noexcept {}
};

}  // namespace

TEST(WebNotify, EverySubscriberGetsEveryNotificationInSubscriptionOrder) {
    std::vector<Call> log;
    Target first(1, &log);
    Target second(2, &log);
    CWebNotify source;
    // Nothing is logged for this Fire, because expected starts empty and the final comparison
    // would fail otherwise.
    source.Fire(UINT{7}, UINT_PTR{0}, LONG_PTR{1});  // nobody listens yet
    EXPECT_NE(source.Subscribe(&first, &Target::OnWebNotify), nullptr);
    EXPECT_NE(source.Subscribe(&second, &Target::OnWebNotify), nullptr);

    // Parameters and values are pointer-sized: addresses travel unchanged on 64 bits too.
    const std::vector<Call> fired = {
        {0, 0, 0, reinterpret_cast<LONG_PTR>(&source)},
        {0, 2, reinterpret_cast<UINT_PTR>(&log), reinterpret_cast<LONG_PTR>(&first)},
        {0, 7, 0, -1},
        {0, 10, UINT_PTR(-1), LONG_PTR(INTPTR_MIN)},
        {0, 99, 5, 6},  // a code nobody defines
    };
    std::vector<Call> expected;
    // Each Fire adds target 1's call and then target 2's call, so the log interleaves them
    // pairwise in subscription order.
    for (const Call& call : fired) {
        source.Fire(call.code, call.parameter, call.value);
        expected.push_back(Call{1, call.code, call.parameter, call.value});
        expected.push_back(Call{2, call.code, call.parameter, call.value});
    }
    EXPECT_EQ(log, expected);
    // Codes a target does not handle reach it and change nothing.
    EXPECT_EQ(first.handled, 1);
    EXPECT_EQ(second.handled, 1);
}

TEST(WebNotify, ANotificationFiredFromAHandlerNests) {
    std::vector<UINT> order;
    CWebNotify source;
    struct Reentrant {
        CWebNotify* source;
        std::vector<UINT>* order;
        void OnWebNotify(UINT code, UINT_PTR, LONG_PTR) {
            order->push_back(code);
            if (code == 7) source->Fire(UINT{8}, UINT_PTR{0}, LONG_PTR{0});
        }
    } reentrant{&source, &order};
    source.Subscribe(&reentrant, &Reentrant::OnWebNotify);
    source.Fire(UINT{7}, UINT_PTR{0}, LONG_PTR{0});
    // Exactly one delivery of each code: the nested Fire neither repeats 7 nor delivers 8 twice.
    EXPECT_EQ(order, (std::vector<UINT>{7, 8}));
}

TEST(WebNotify, DestroyingTheSourceDeletesItsHandlersAndNotTheirTargets) {
    std::vector<Call> log;
    // Both counters are statics that outlive each test, so they are reset before counting.
    Target::destructions = 0;
    g_handlersDeleted = 0;
    Target target(1, &log);
    {
        CFEvent<CountedHandler, FCWebNotifyEventHandler, ICWebNotifyEventHandler> source;
        source.Subscribe(&target, &Target::OnWebNotify);
        // Subscribing the same target twice makes two handlers: the single Fire reaches it twice,
        // and two deletions follow.
        source.Subscribe(&target, &Target::OnWebNotify);
        source.Fire(UINT{7}, UINT_PTR{0}, LONG_PTR{0});
        EXPECT_EQ(g_handlersDeleted, 0);
    }
    EXPECT_EQ(g_handlersDeleted, 2);
    // target is still alive here, and the source's destruction did not destroy it.
    EXPECT_EQ(Target::destructions, 0);
    EXPECT_EQ(target.handled, 2);
    EXPECT_EQ(log.size(), 2u);
}

TEST(WebNotify, AHandlerThatCannotBeAllocatedLeavesAnEmptyEntryThatIsSkipped) {
    std::vector<Call> log;
    Target target(1, &log);
    CFEvent<UnallocatableHandler, FCWebNotifyEventHandler, ICWebNotifyEventHandler> source;
    EXPECT_EQ(source.Subscribe(&target, &Target::OnWebNotify), nullptr);
    source.Fire(UINT{7}, UINT_PTR{0}, LONG_PTR{0});
    // The failed entry delivers nothing.
    EXPECT_TRUE(log.empty());
}
