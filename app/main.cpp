/*
 * Process entry: the command line's result becomes the exit status.
 */
#include "app/command_line.h"
#include "platform/os/large_block_release.h"

int main(int argc, char** argv) {
    engine::releaseLargeBlocksWhenFreed();
    return tiffinora::runCommandLine(argc, argv);
}
