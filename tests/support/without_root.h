#pragma once

#include <functional>

namespace vendrok::test {

// Runs a check whose point is a permission the process lacks. As root,
// whom permissions do not bind, it runs in a child process that has given
// up root's rights (to the user "nobody"), and the test fails when any of
// the child's expectations failed (they are printed as the child ran);
// otherwise it runs here. The body makes its own folders, so they belong
// to whoever runs it.
void runWithoutRootRights(const std::function<void()>& body);

} // namespace vendrok::test
