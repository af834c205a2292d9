/*
 * Exercises the command-line parser from option registration through parsing to the generated help
 * text and man page. The plain parsing tests share one helper that binds five options to a result
 * struct, builds an argv and hands back Parse's verdict and error text. Tests for short options,
 * help and the man page set up their own parser, because they need aliases, notes or sections the
 * helper does not register. Messages and page fragments are matched as exact text, so a wording
 * change in the parser has to be repeated here.
 */
#include "platform/app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Receives the parsed values. frames starts at -1, outside the 0 to 1000000 range registered in
// ParseArgs, so an option that was never written cannot pass for a parsed number.
struct Parsed {
    bool headless = false, autoplay = false;
    int64_t frames = -1;
    std::string scene, autoplayMode;
    std::vector<std::string> sets;
};

// Takes args by value because argv needs writable char pointers. They point into this copy, which
// is not resized after they are collected, so they stay valid until Parse returns. The parser
// writes straight into p through the registered pointers.
bool ParseArgs(std::vector<std::string> args, Parsed& p, std::string& error) {
    CommandLine cl;
    cl.AddFlag("headless", "", &p.headless);
    cl.AddInt("frames", "N", "", &p.frames, 0, 1000000);
    cl.AddString("scene", "NAME", "", &p.scene);
    cl.AddList("set", "KEY=VALUE", "", &p.sets);
    cl.AddOptional("autoplay", "MODE", "", &p.autoplay, &p.autoplayMode);
    // Fills the program-name slot, argv[0]. The cast only satisfies the char* type; the literal
    // must not be written to.
    std::vector<char*> argv{const_cast<char*>("squarefall")};
    for (auto& a : args) argv.push_back(a.data());
    // There is no closing null pointer here, unlike in main's argv, so Parse has to stop by the
    // count.
    return cl.Parse(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(CommandLine, ReadsEveryKindOfOption) {
    Parsed p;
    std::string error;
    // Mixes both spellings, a value as the next argument and a value after an equals sign. In
    // --set=playerMoney=50 only the first equals sign separates, so the stored value is
    // playerMoney=50. Spaces and commas stay in the scene name because no shell splits it.
    ASSERT_TRUE(ParseArgs({"--headless", "--frames", "30", "--scene=LVL5, que en realidad es el 4 xd",
                           "--set", "Kill1=1", "--set=playerMoney=50", "--autoplay=lose"},
                          p, error))
        << error;
    EXPECT_TRUE(p.headless);
    EXPECT_EQ(p.frames, 30);
    EXPECT_EQ(p.scene, "LVL5, que en realidad es el 4 xd");
    // A list option adds one entry per use and keeps the command-line order, whichever spelling
    // was used.
    EXPECT_EQ(p.sets, (std::vector<std::string>{"Kill1=1", "playerMoney=50"}));
    EXPECT_TRUE(p.autoplay);
    EXPECT_EQ(p.autoplayMode, "lose");
}

struct BadCase {
    std::vector<std::string> args;
    std::string message;
};

TEST(CommandLine, HelpListsTheOptionsThenTheNotes) {
    CommandLine cl;
    bool on = false;
    cl.AddFlag("headless", "run without a window", &on);
    cl.AddNote("1-6 press the abilities");
    const std::string help = cl.Help("squarefall");
    const size_t option = help.find("--headless"), heading = help.find("in play:"),
                 note = help.find("  1-6 press the abilities\n");
    // A failed find gives npos, the largest size_t, so a missing note would still satisfy heading
    // < note below. These asserts have to come before the order checks.
    ASSERT_NE(option, std::string::npos);
    ASSERT_NE(heading, std::string::npos);
    ASSERT_NE(note, std::string::npos);
    EXPECT_LT(option, heading);
    EXPECT_LT(heading, note);
    EXPECT_EQ(CommandLine().Help("x").find("in play:"), std::string::npos) << "no notes, no heading";
}

TEST(CommandLine, BadArgumentsNameTheProblem) {
    // A single dash does not make something an option here: -5 is accepted as the value of
    // --frames and then fails on its range, while --headless in the same place means that the
    // value is missing.
    const std::vector<BadCase> cases = {
        {{"--frames", "ten"}, "--frames needs a whole number, got \"ten\""},
        {{"--frames", "-5"}, "--frames must be from 0 to 1000000, got -5"},
        {{"--frames"}, "--frames needs a value (N)"},
        {{"--fly"}, "unknown option --fly (see --help)"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"stray"}, "unexpected argument \"stray\" (see --help)"},
        {{"--scene="}, "--scene needs a non-empty NAME"},
        // A value left out is an error, not the next option taken as the value.
        {{"--scene", "--headless"}, "--scene needs a value (NAME)"},
        {{"--frames", "--headless"}, "--frames needs a value (N)"},
        {{"--set", "--scene", "Menu"}, "--set needs a value (KEY=VALUE)"},
    };
    for (const auto& c : cases) {
        // Fresh targets and a fresh error string for each case, so that no message or value
        // carries over from the case before.
        Parsed p;
        std::string error;
        EXPECT_FALSE(ParseArgs(c.args, p, error)) << c.args[0];
        EXPECT_EQ(error, c.message);
    }
}

// The counterpart of the refused "--scene --headless" case: joined by an equals sign, a value may
// begin with dashes, and the argument after it is still read as an option of its own.
TEST(CommandLine, ValueStartingWithDashesOnlyAfterEquals) {
    Parsed p;
    std::string error;
    ASSERT_TRUE(ParseArgs({"--scene=--odd", "--headless"}, p, error)) << error;
    EXPECT_EQ(p.scene, "--odd");
    EXPECT_TRUE(p.headless);
}

}  // namespace

namespace {

// Short letters are case-sensitive, so -v is unknown although -V is registered. Letters cannot be
// bundled either: -hV is not split into -h and -V but refused as a stray argument.
TEST(CommandLine, ShortOptionsStandForTheirLongOnesAndOthersAreRefused) {
    struct Case {
        std::vector<std::string> args;
        bool ok, help, version;
        std::string error;
    };
    const Case cases[] = {
        {{"-h"}, true, true, false, ""},
        {{"-V"}, true, false, true, ""},
        {{"-h", "-V"}, true, true, true, ""},
        {{"-x"}, false, false, false, "unknown option -x (see --help)"},
        {{"-v"}, false, false, false, "unknown option -v (see --help)"},
        {{"-hV"}, false, false, false, "unexpected argument \"-hV\" (see --help)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        CommandLine cl;
        bool help = false, version = false;
        cl.AddFlag("help", "", &help);
        cl.AddFlag("version", "", &version);
        cl.AddShort('h', "help");
        cl.AddShort('V', "version");
        // The cases are const and argv needs writable characters, so the arguments are copied
        // first.
        std::vector<std::string> args = c.args;
        std::vector<char*> argv{const_cast<char*>("squarefall")};
        for (auto& a : args) argv.push_back(a.data());
        std::string error;
        EXPECT_EQ(cl.Parse(static_cast<int>(argv.size()), argv.data(), error), c.ok);
        // Also checks that a successful parse leaves the error empty.
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(help, c.help);
        EXPECT_EQ(version, c.version);
    }
}

TEST(CommandLine, TheManPageHasEveryOptionOfTheHelpAndItsSections) {
    CommandLine cl;
    bool flag = false, on = false;
    std::string text, mode;
    int64_t number = 0;
    std::vector<std::string> list;
    cl.AddFlag("help", "show this help", &flag);
    cl.AddShort('h', "help");
    cl.AddString("data-dir", "DIR", "keep the settings in DIR", &text);
    cl.AddInt("frames", "N", "stop after N frames", &number, 0, 10);
    cl.AddList("set", "KEY=VALUE", "write a stored setting", &list);
    // The value may be left out, so the page has to show it in square brackets, as [=lose], where
    // a required value follows after a space.
    cl.AddOptional("autoplay", "lose", "let the autopilot play", &on, &mode);
    cl.AddNote("WASD moves");
    // The section body goes in with its roff macros and without a final newline. The expected
    // fragment keeps the macros as they are and ends in a newline that the page adds.
    cl.AddManSection("FILES", ".TP\n.I settings.json\nThe progress.");
    const std::string page = cl.ManPage("squarefall", "1.2.3", "a shooter", "It shoots.");
    // Option names are expected with every hyphen written as \-, which roff prints as a plain
    // minus that can be copied into a shell.
    const std::string expected[] = {
        ".TH squarefall 6 \"\" \"squarefall 1.2.3\" \"Games\"\n",
        ".SH NAME\nsquarefall \\- a shooter\n",
        ".SH DESCRIPTION\nIt shoots.\n",
        ".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nshow this help\n",
        ".TP\n\\fB\\-\\-data\\-dir\\fR \\fIDIR\\fR\nkeep the settings in DIR\n",
        ".TP\n\\fB\\-\\-frames\\fR \\fIN\\fR\nstop after N frames\n",
        ".TP\n\\fB\\-\\-set\\fR \\fIKEY=VALUE\\fR\nwrite a stored setting\n",
        ".TP\n\\fB\\-\\-autoplay\\fR[=\\fIlose\\fR]\nlet the autopilot play\n",
        ".SH IN PLAY\nWASD moves\n",
        ".SH FILES\n.TP\n.I settings.json\nThe progress.\n",
    };
    // Fragments are searched for one by one, so their order on the page is not checked. A failure
    // prints the whole page.
    for (const std::string& part : expected)
        EXPECT_NE(page.find(part), std::string::npos) << part << "\n" << page;
    EXPECT_NE(cl.Help("squarefall").find("  -h, --help"), std::string::npos) << cl.Help("squarefall");
}

}  // namespace
