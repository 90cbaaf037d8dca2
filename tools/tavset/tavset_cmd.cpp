// tavset's commands, each a short sequence of the settings store's operations.
#include "tavset_cmd.h"

#include "tav_settings.h"

#include <cstring>

namespace
{

// The value buffer of "get"; the store keeps values short enough to fit it.
constexpr int kValueBufSize = 1024;

void print_usage(const char *program, std::FILE *out)
{
    std::fprintf(out, "Usage: %s [command] [NAME] [VALUE]\n", program);
    std::fputs("command:\n"
               "\tload load settings\n"
               "\tshow <NAME>show all settings, eg. tavset show *x; tavset show Camera.*\n"
               "\tset <NAME> <VALUE>\tSet parameter to NAME\n"
               "\tget <NAME>\t\tGet parameter by NAME\n"
               "\tdel <NAME>\t\tDelete parameter by NAME\n"
               "\tcrc \t\t\tcheck and update files crc if error, then save\n"
               "\tsave \t\t\tsave driver settings to file\n"
               "\treset \t\t\treset settings to default\n",
               out);
}

// Reads argv[2] and argv[3] unchecked; the count in the command table guarantees both. A failed
// set prints nothing, and the exit status stays 0, so "set ok" is the only sign of success.
void run_set(char **argv, std::FILE *out)
{
    Tav_Settings_Start(0);
    if (Tav_Settings_Set(argv[2], argv[3]) == 0) {
        std::fputs("set ok\n", out);
    }
    Tav_Settings_Stop(0);
}

void run_get(char **argv, std::FILE *out)
{
    char value[kValueBufSize];
    Tav_Settings_Start(0);
    // value is printed only after a 0 result, since nothing else fills the buffer.
    if (Tav_Settings_GetKeys(argv[2], value, kValueBufSize) == 0) {
        std::fprintf(out, "%s\n", value);
    }
    Tav_Settings_Stop(0);
}

void run_del(char **argv, std::FILE *)
{
    Tav_Settings_Start(0);
    Tav_Settings_DelKey(argv[2]);
    Tav_Settings_Stop(0);
}

// Serves both "crc" and "save": no operation stands between start and stop, and the 1 passed to
// the stop call sets it apart from the read-only commands.
void run_save(char **, std::FILE *)
{
    Tav_Settings_Start(0);
    Tav_Settings_Stop(1);
}

void run_load(char **, std::FILE *)
{
    Tav_Settings_Start(1);
    Tav_Settings_Stop(1);
}

void run_show(char **argv, std::FILE *out)
{
    Tav_Settings_Start(0);
    std::fflush(out); // keep our earlier output ahead of the store's lines
    Tav_Settings_ShowAll(argv[2], 0, 0);
    Tav_Settings_Stop(0);
}

void run_reset(char **, std::FILE *)
{
    Tav_Settings_Start(0);
    Tav_Settings_ResetToDefault();
}

// argc must cover the highest argv index that run reads: "set" reads argv[3], so its entry says 3.
struct Command {
    const char *word;
    int argc; // arguments counted with the command word, without the program name
    void (*run)(char **argv, std::FILE *out);
};

// Compared in this order; the first equal word decides.
constexpr Command kCommands[] = {
    {"set", 3, run_set},   {"get", 2, run_get},   {"del", 2, run_del},   {"crc", 1, run_save},
    {"save", 1, run_save}, {"load", 1, run_load}, {"show", 2, run_show}, {"reset", 1, run_reset},
};

} // namespace

int tavset_main(int argc, char **argv, std::FILE *out)
{
    const char *program = argc > 0 && argv[0] != nullptr ? argv[0] : "tavset";
    // "tavset set NAME VALUE" has argc 4, so args is 3. An argc of 0 gives -1, which fails the
    // range check below before argv[1] is read.
    const int args = argc - 1;
    if (args >= 1 && args <= 4) {
        for (const Command &command : kCommands) {
            if (std::strcmp(argv[1], command.word) != 0) {
                continue;
            }
            // A known word with the wrong count, such as "get" without a name (1 against 2),
            // leaves the loop and ends in the usage text, just like an unknown word.
            if (args != command.argc) {
                break;
            }
            command.run(argv, out);
            std::fflush(out);
            return 0;
        }
    }
    print_usage(program, out);
    std::fflush(out);
    return 0;
}
