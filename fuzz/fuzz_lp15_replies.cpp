// What an LP 1.5 scale answers, as bytes from anywhere, through every command
// of the generation: the input scripts the scale's answer to each frame (see
// harness/reply_commands.h for the input and the checks).
#include "harness/reply_target_main.h"

VENDROK_REPLY_TARGET(LP15)
