/*
 * Keeps one process-wide help handler, created on first use; setHandler swaps it, so passing an
 * empty one turns help off again.
 */
#include "platform/ui/application_help.h"

#include <utility>

namespace vendrok::ui {

namespace {

ApplicationHelp::Handler& handler()
{
    static ApplicationHelp::Handler h;
    return h;
}

} // namespace

ApplicationHelp::Handler ApplicationHelp::setHandler(Handler h)
{
    std::swap(handler(), h);
    return h;
}

bool ApplicationHelp::HelpContext(int context)
{
    if (!handler())
        return false;
    handler()(context);
    return true;
}

} // namespace vendrok::ui
