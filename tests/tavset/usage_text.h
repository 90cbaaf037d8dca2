// The usage text of tavset, as the program must print it for program name argv0.
#ifndef USAGE_TEXT_H
#define USAGE_TEXT_H

#include <string>

inline std::string usage_text(const std::string &argv0)
{
    return "Usage: " + argv0 +
           " [command] [NAME] [VALUE]\n"
           "command:\n"
           "\tload load settings\n"
           "\tshow <NAME>show all settings, eg. tavset show *x; tavset show Camera.*\n"
           "\tset <NAME> <VALUE>\tSet parameter to NAME\n"
           "\tget <NAME>\t\tGet parameter by NAME\n"
           "\tdel <NAME>\t\tDelete parameter by NAME\n"
           "\tcrc \t\t\tcheck and update files crc if error, then save\n"
           "\tsave \t\t\tsave driver settings to file\n"
           "\treset \t\t\treset settings to default\n";
}

#endif
