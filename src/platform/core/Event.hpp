#pragma once
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {

// An ordered list of handlers, raised synchronously. It starts with one shared empty handler,
// so raising it never fails for lack of listeners. A raise runs over the list as it stood when
// the raise began: handlers may add or remove handlers (themselves included) freely, and the
// change takes effect from the next raise. Lists are copy-on-write, so a raise allocates nothing.
template <class... Args>
class Event {
public:
    Event() : handlers_(EmptyList()) {}

    template <class C>
    void Add(C* instance, void (C::*method)(Args...)) {
        auto next = std::make_shared<List>(*handlers_);
        next->push_back(Handler::Make(instance, method));
        handlers_ = std::move(next);
    }

    void Add(void (*function)(Args...)) {
        auto next = std::make_shared<List>(*handlers_);
        next->push_back(Handler::Make(function));
        handlers_ = std::move(next);
    }

    // Removes the last entry with this instance and method; does nothing when there is none.
    template <class C>
    void Remove(C* instance, void (C::*method)(Args...)) {
        RemoveLast(Handler::Make(instance, method));
    }
    void Remove(void (*function)(Args...)) { RemoveLast(Handler::Make(function)); }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = handlers_;
        for (const Handler& handler : *snapshot) handler.invoke(handler, args...);
    }

    // Handlers including the initial empty one.
    std::size_t Count() const { return handlers_->size(); }

private:
    struct Handler {
        using Invoke = void (*)(const Handler&, Args...);
        void* instance = nullptr;
        alignas(std::max_align_t) unsigned char method[2 * sizeof(void*)] = {};
        Invoke invoke = nullptr;

        template <class C>
        static Handler Make(C* instance, void (C::*method)(Args...)) {
            using Method = void (C::*)(Args...);
            static_assert(sizeof(Method) <= sizeof(Handler::method));
            Handler h;
            h.instance = instance;
            std::memcpy(h.method, &method, sizeof(Method));
            h.invoke = [](const Handler& self, Args... args) {
                Method m;
                std::memcpy(&m, self.method, sizeof(Method));
                (static_cast<C*>(self.instance)->*m)(args...);
            };
            return h;
        }
        static Handler Make(void (*function)(Args...)) {
            Handler h;
            std::memcpy(h.method, &function, sizeof(function));
            h.invoke = [](const Handler& self, Args... args) {
                void (*f)(Args...);
                std::memcpy(&f, self.method, sizeof(f));
                f(args...);
            };
            return h;
        }
        // The invoker is instantiated per class and signature, so it tells classes apart.
        bool operator==(const Handler& o) const {
            return instance == o.instance && invoke == o.invoke &&
                   std::memcmp(method, o.method, sizeof(method)) == 0;
        }
    };
    using List = std::vector<Handler>;

    static void Nothing(Args...) {}
    static std::shared_ptr<const List> EmptyList() {
        static const auto empty = std::make_shared<const List>(List{Handler::Make(&Nothing)});
        return empty;
    }

    void RemoveLast(const Handler& match) {
        for (auto it = handlers_->rbegin(); it != handlers_->rend(); ++it) {
            if (!(*it == match)) continue;
            auto next = std::make_shared<List>(*handlers_);
            next->erase(next->begin() + (std::distance(it, handlers_->rend()) - 1));
            handlers_ = std::move(next);
            return;
        }
    }

    std::shared_ptr<const List> handlers_;
};

}  // namespace platform
