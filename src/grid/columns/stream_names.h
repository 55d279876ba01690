#pragma once

#include <QObject>
#include <QString>

#include <any>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace vendrok::grid {

// A handler together with the name a stored layout writes it by. Kept as
// the target of the event's std::function, so the function stays callable
// as before and the writer can still read the name.
template <class F> struct NamedHandler {
    std::string name;
    F body;
    template <class... A> void operator()(A&&... args) const { body(std::forward<A>(args)...); }
};

// Binds `body` under a name a stored layout can write.
template <class F> F namedHandler(std::string name, F body)
{
    return F(NamedHandler<F>{std::move(name), std::move(body)});
}

// The name a handler was bound under; none for a handler without one.
template <class F> const std::string* handlerName(const F& handler)
{
    const auto* named = handler.template target<NamedHandler<F>>();
    return named ? &named->name : nullptr;
}

// What the names in a stored layout stand for when it is read back: the
// components (image lists, pop-up menus) are the root's descendants of that
// object name, the handlers those added here by name.
class StreamNameLookup {
public:
    explicit StreamNameLookup(QObject* root = nullptr) : root_(root) {}

    template <class F> void addHandler(const std::string& name, F body) { handlers_[name] = std::move(body); }

    // The handler of that name and event type, bound under its name; an
    // empty function when there is none.
    template <class F> F handler(const std::string& name) const
    {
        const auto it = handlers_.find(name);
        const F* body = it == handlers_.end() ? nullptr : std::any_cast<F>(&it->second);
        return body && *body ? namedHandler(name, *body) : F();
    }

    // The component of that name and type; none when there is no such.
    template <class T> T* component(const std::string& name) const
    {
        if (root_ == nullptr || name.empty())
            return nullptr;
        return root_->findChild<T*>(QString::fromStdString(name));
    }

private:
    QObject* root_;
    std::map<std::string, std::any> handlers_;
};

} // namespace vendrok::grid
