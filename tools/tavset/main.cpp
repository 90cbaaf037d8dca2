// tavset: the command-line tool for the camera's persistent settings.
#include "tavset_cmd.h"

int main(int argc, char **argv)
{
    return tavset_main(argc, argv, stdout);
}
