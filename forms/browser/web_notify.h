// Web notifications: how a browser view tells its owner what happened. A source keeps
// the handlers its subscribers bound to their own member functions and calls every one
// of them, in the order they subscribed, for every notification.
//
// A notification is (code, parameter, value). The parameter and the value are
// pointer-sized: besides numbers they carry addresses (the view, a title text, an out
// slot), which must survive the 64-bit build as well as the 32-bit product.
#pragma once

#include "base/platform.h"

#include <functional>
#include <memory>
#include <new>
#include <vector>

class ICWebNotifyEventHandler {
public:
    virtual void OnEvent(UINT code, UINT_PTR parameter, LONG_PTR value) = 0;
    virtual ~ICWebNotifyEventHandler() = default;
};

// The signature of the member functions a subscriber binds (its `OnWebNotify`).
using FCWebNotifyEventHandler = void(UINT code, UINT_PTR parameter, LONG_PTR value);

// A handler bound to a target it does not own; by itself it ignores every event.
template <class T, class F, class I>
class CEventHandler : public I {
public:
    CEventHandler(T* target, F function) : m_pTarget(target), m_pfnHandler(function) {}
    CEventHandler(const CEventHandler&) = delete;
    CEventHandler& operator=(const CEventHandler&) = delete;
    void OnEvent(UINT code, UINT_PTR parameter, LONG_PTR value) override {}
    ~CEventHandler() override = default;

protected:
    T* m_pTarget;
    F m_pfnHandler;
};

// The handler a subscription creates: it calls the bound member function with the
// notification unchanged.
template <class T, class F>
class CCWebNotifyEventHandler : public CEventHandler<T, F, ICWebNotifyEventHandler> {
public:
    using CEventHandler<T, F, ICWebNotifyEventHandler>::CEventHandler;
    void OnEvent(UINT code, UINT_PTR parameter, LONG_PTR value) override {
        std::invoke(this->m_pfnHandler, this->m_pTarget, code, parameter, value);
    }
    ~CCWebNotifyEventHandler() override = default;
};

// An event source over a handler template C, the bound signature F and the handler
// interface I. It owns its handlers; a subscription lasts as long as the source.
template <template <class, class> class C, class F, class I>
class CFEvent {
public:
    CFEvent() = default;
    CFEvent(const CFEvent&) = delete;
    CFEvent& operator=(const CFEvent&) = delete;
    virtual ~CFEvent() = default;

    // Binds `function` of `target`; the target must outlive the source. When the handler
    // cannot be allocated an empty entry takes its place (and is skipped when firing).
    template <class T>
    I* Subscribe(T* target, F T::*function) {
        m_handlers.emplace_back(new (std::nothrow) C<T, F T::*>(target, function));
        return m_handlers.back().get();
    }

    // Calls every handler in subscription order, each returning before the next; a
    // handler must not subscribe to the source that is calling it.
    template <class... Args>
    void Fire(Args... args) {
        for (const auto& handler : m_handlers) {
            if (handler) handler->OnEvent(args...);
        }
    }

private:
    std::vector<std::unique_ptr<I>> m_handlers;
};

class CWebNotify
    : public CFEvent<CCWebNotifyEventHandler, FCWebNotifyEventHandler, ICWebNotifyEventHandler> {
public:
    ~CWebNotify() override = default;
};
