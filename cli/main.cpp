/*
 * Hands the arguments and the standard output and error streams to runCli.
 */
#include "cli/Cli.h"

#include <iostream>

int main(int argc, char **argv)
{
    cli_process::leaveDataToExit();
    return runCli(argc, argv, std::cout, std::cerr);
}
