#pragma once

namespace vendrok::app {

// The second the unattended modes count in, in milliseconds: the command-line
// job's start and close countdown, the scale server's minutes, and the
// program-wide dialog's self-close, which keeps an unattended program from
// being held by a box. VENDROK_TIMER_SECOND_MS (1 to 1000) shortens it so that
// the end-to-end tests need not spend real minutes; otherwise 1000.
int unattendedSecondMs();

} // namespace vendrok::app
