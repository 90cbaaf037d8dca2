#include "tavset_cmd.h"

int main(int argc, char **argv)
{
    return tavset_main(argc, argv, stdout);
}
