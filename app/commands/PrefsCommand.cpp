// `rollway prefs`: the saved progress and settings, read and written in the store the game uses.
#include <charconv>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/commands/Command.h"
#include "app/commands/TerminalText.h"
#include "engine/device/Device.h"
#include "engine/device/KeyValueStore.h"
#include "game/GameSetup.h"

namespace {

using Entry = rw::KeyValueStore::Entry;
using Kind = rw::KeyValueStore::Kind;

// One instance serves all the subcommands that take arguments. A field that the chosen subcommand
// does not offer keeps its default, so `yes` stays false unless `reset` was given it.
struct PrefsArgs {
    std::string key;
    std::string value;
    bool asInt = false;
    bool asFloat = false;
    bool asText = false;
    bool yes = false;
};

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Int:
            return "int";
        case Kind::Float:
            return "float";
        case Kind::Text:
            return "text";
    }
    return "?";
}

// The whole text as a 32-bit integer or as a finite 32-bit float, or nothing.
std::optional<int32_t> WholeInt(const std::string& text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so comparing `end` with the end of
    // the text is what refuses "14x", which would otherwise read as 14.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<float> WholeFloat(const std::string& text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", which the isfinite test turns away. "1e60" is too
    // large for a float and comes back as an error, so it gives nothing as well.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Searches the listing from front to back and returns a copy of the entry, which stays valid after
// the listing is gone.
std::optional<Entry> Find(rw::KeyValueStore& store, const std::string& key) {
    for (Entry& entry : store.List())
        if (entry.key == key) return entry;
    return std::nullopt;
}

// An empty store is a normal answer with exit code 0, unlike a key that Get cannot find.
int List(rw::KeyValueStore& store) {
    const std::vector<Entry> entries = store.List();
    if (entries.empty()) std::cout << "No saved preferences.\n";
    for (const Entry& entry : entries)
        std::cout << OneLine(entry.key) << '\t' << KindName(entry.kind) << '\t' << OneLine(entry.value)
                  << '\n';
    return 0;
}

int Get(rw::KeyValueStore& store, const PrefsArgs& args) {
    const std::optional<Entry> entry = Find(store, args.key);
    if (!entry) {
        std::cerr << "rollway: no saved preference \"" << OneLine(args.key) << "\"\n";
        return 1;
    }
    // The value goes out without the OneLine step that the listing applies, and without its key or
    // kind, so a script can take the output as it is.
    std::cout << entry->value << '\n';
    return 0;
}

// Digits with an optional sign: a whole number, whatever its size.
bool LooksWhole(const std::string& text) {
    const size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    return text.size() > start && text.find_first_not_of("0123456789", start) == std::string::npos;
}

int Set(rw::KeyValueStore& store, const PrefsArgs& args) {
    const bool automatic = !args.asInt && !args.asFloat && !args.asText;
    if (args.key.empty()) {
        std::cerr << "rollway: the key must not be empty\n";
        return 2;
    }
    // This has to come before the chain below. There 2147483649 would fail as an int, pass as a
    // float and be saved, rounded, as 2147483648.
    if ((automatic || args.asInt) && LooksWhole(args.value) && !WholeInt(args.value)) {
        std::cerr << "rollway: " << OneLine(args.value)
                  << " is a whole number outside the 32-bit range (-2147483648 to 2147483647); save it with "
                     "--float or --text\n";
        return 2;
    }
    // The first branch that fits wins. With no kind option "14" becomes an int, "0.5" fails
    // WholeInt and becomes a float, and "abc" fails both and becomes a text. With --float, "14"
    // skips the int branch and is saved as a float; with --int, "0.5" passes over every saving
    // branch and ends in the error.
    if (args.asText) {
        store.SetString(args.key, args.value);
    } else if (const auto i = WholeInt(args.value); i && (automatic || args.asInt)) {
        store.SetInt(args.key, *i);
    } else if (const auto f = WholeFloat(args.value); f && (automatic || args.asFloat)) {
        store.SetFloat(args.key, *f);
    } else if (automatic) {
        store.SetString(args.key, args.value);
    } else {
        std::cerr << "rollway: \"" << OneLine(args.value) << "\" is not a 32-bit "
                  << (args.asInt ? "integer" : "float") << "\n";
        return 2;
    }
    return 0;
}

int Reset(rw::KeyValueStore& store, const PrefsArgs& args) {
    // Refused before the store is touched, with the same exit code 2 as the bad arguments in Set.
    if (!args.yes) {
        std::cerr << "rollway: prefs reset deletes every saved preference; run it with --yes to do so\n";
        return 2;
    }
    // Counted before Clear, because afterwards there is nothing left to count.
    const size_t count = store.List().size();
    store.Clear();
    std::cout << "Deleted " << count << (count == 1 ? " preference.\n" : " preferences.\n");
    return 0;
}

// Opens the game's store and runs one action on it. No store at all, or a store that fails underneath,
// ends the command with exit code 1 after one line saying why. A store that can only be read (its folder
// is read-only) is read; a change to it fails that way.
int OnStore(const GlobalOptions& options, const std::function<int(rw::KeyValueStore&)>& action) {
    const bool saved = OpenGameServices(options.dataDir);
    // Both halves are needed: a failed opening ends the command when the store reports itself
    // writable, while one that cannot be written goes on to the action, so `list` and `get` still
    // work.
    if (!saved && rw::Device::Store().Writable()) return 1;
    try {
        return action(rw::Device::Store());
    } catch (const rw::StoreError& error) {
        std::cerr << "rollway: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace

void AddPrefsCommand(CLI::App& app, const GlobalOptions& options, int& exitCode) {
    CLI::App* prefs = app.add_subcommand("prefs", "Inspect or reset the saved progress and settings");
    prefs->require_subcommand(1);
    // The callbacks run during parsing, after this function has returned. Their shared pointer
    // keeps the arguments alive until then; `options` and `exitCode` are held by reference and
    // must outlive the parse.
    auto args = std::make_shared<PrefsArgs>();
    // Turns a plain action function into a subcommand callback that opens the store, passes on the
    // parsed arguments and puts the result in `exitCode`.
    auto run = [&options, &exitCode, args](int (*action)(rw::KeyValueStore&, const PrefsArgs&)) {
        return [&options, &exitCode, args, action] {
            exitCode = OnStore(options, [&](rw::KeyValueStore& store) { return action(store, *args); });
        };
    };

    prefs->add_subcommand("list", "Print every saved key with its kind (int, float, text) and value")
        ->callback([&options, &exitCode] { exitCode = OnStore(options, List); });

    CLI::App* get =
        prefs->add_subcommand("get", "Print the value saved under KEY (exit 1 when there is none)");
    get->add_option("KEY", args->key, "Preference key")->required();
    get->callback(run(Get));

    CLI::App* set = prefs->add_subcommand("set", "Save VALUE under KEY as an int, a float or a text");
    set->footer(
        "Without a kind option, VALUE is saved as an int when it is a whole 32-bit number (\"14\", \"-3\"), "
        "as a float when it is a finite decimal number (\"0.5\", \"1e3\"), and as a text otherwise. A whole "
        "number outside the 32-bit range is refused unless --float or --text is given. A VALUE that begins "
        "with '-' and a letter (\"-inf\", \"-x\") reads as an option: put -- before KEY, as in "
        "`rollway prefs set -- KEY -inf`.");
    set->add_option("KEY", args->key, "Preference key")->required();
    set->add_option("VALUE", args->value, "Value to save")->required();
    CLI::Option* asInt = set->add_flag("--int", args->asInt, "Save as a 32-bit integer");
    CLI::Option* asFloat = set->add_flag("--float", args->asFloat, "Save as a 32-bit float");
    CLI::Option* asText = set->add_flag("--text", args->asText, "Save as a text, whatever it looks like");
    // Together the exclusions cover all three pairs, so at most one kind flag reaches Set and its
    // branches need not rank them.
    asInt->excludes(asFloat)->excludes(asText);
    asFloat->excludes(asText);
    set->callback(run(Set));

    CLI::App* reset = prefs->add_subcommand("reset", "Delete every saved preference (needs --yes)");
    reset->add_flag("--yes", args->yes, "Confirm that everything saved is to be deleted");
    reset->callback(run(Reset));
}
