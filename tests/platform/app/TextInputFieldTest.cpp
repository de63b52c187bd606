/*
 * Checks the text fields that take keyboard input, with a scripted input and with the SDL one fed
 * hand-made events. An input object creates the fields and passes typed text, compositions and
 * keys on to the one that holds the keyboard. A field filters and cuts what arrives, keeps
 * unfinished composition apart from its text, and calls its change callback for user edits. The
 * return values of handle() and pressKey() tell whether the field used the event or the game
 * should get it.
 */
#include "platform/app/AppEvent.h"
#include "platform/app/TextInputField.h"
#include "platform/app/scripted/ScriptedTextInput.h"
#include "platform/app/sdl/SdlTextInput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

using plat::TextInputField;
using plat::TextInputOptions;

namespace {

// A maxChars of 0 means no limit; restrict lists the allowed characters as ranges, such as
// a-zA-Z0-9.
TextInputOptions limited(int maxChars, const std::string& restrict = "")
{
    TextInputOptions options;
    options.maxChars = maxChars;
    options.restrict = restrict;
    return options;
}

TextInputOptions multiline(int maxChars)
{
    TextInputOptions options = limited(maxChars);
    options.multiline = true;
    return options;
}

} // namespace

TEST(TextInputField, TheReturnKeyClosesTheKeyboardOfOneLineAndBreaksTheLineOfSeveral)
{
    plat::ScriptedTextInput input;
    auto single = input.createField(limited(10));
    auto several = input.createField(multiline(10));
    single->focus();
    input.type("ab");
    input.pressReturn();
    EXPECT_FALSE(single->focused());
    EXPECT_EQ(single->text(), "ab");
    several->focus();
    input.type("ab");
    int changes = 0;
    // Set only after "ab" was typed, so the count of 2 is the line break and the "c".
    several->setOnChange([&] { ++changes; });
    input.pressReturn();
    input.type("c");
    EXPECT_TRUE(several->focused()) << "the keyboard stays for the next line";
    EXPECT_EQ(several->text(), "ab\nc");
    EXPECT_EQ(changes, 2);
}

TEST(TextInputField, TypingKeepsToTheLimitInUtf16UnitsAndToTheAllowedCharacters)
{
    struct Case {
        const char* name;
        TextInputOptions options;
        std::string typed;
        std::string kept;
    };
    // The limit cuts between characters, never inside a surrogate pair. Nine letters and a pair
    // would be 11 units, so the whole pair is dropped; eight letters and a pair are exactly 10 and
    // stay. Characters that are not allowed are skipped without using up the limit, and the typing
    // after them goes on. A multi-line field keeps line feeds but still drops tabs and carriage
    // returns.
    const Case cases[] = {
        {"ten letters of eleven", limited(10), "abcdefghijk", "abcdefghij"},
        {"kana count one unit each", limited(10), "あいうえおかきくけこさ", "あいうえおかきくけこ"},
        // A character outside the basic plane is two units, as the server counts it.
        {"a pair that no longer fits", limited(10), "abcdefghi\xF0\x9F\x98\x80", "abcdefghi"},
        {"a pair that fits", limited(10), "abcdefgh\xF0\x9F\x98\x80", "abcdefgh\xF0\x9F\x98\x80"},
        {"only letters and digits", limited(12, "a-zA-Z0-9"), "ab-C d9_Z", "abCd9Z"},
        {"no limit", limited(0), std::string(40, 'x'), std::string(40, 'x')},
        {"control characters are no text", limited(10), "a\tb\nc", "abc"},
        {"a multi-line field keeps line breaks", multiline(10), "a\tb\nc\r", "ab\nc"},
        {"a line break counts to the limit", multiline(3), "a\n\nb", "a\n\n"},
    };
    for (const Case& c : cases) {
        plat::ScriptedTextInput input;
        auto field = input.createField(c.options);
        // Typed text reaches the field although nothing here calls focus(); pressKey(), in
        // contrast, is refused until the field has the keyboard.
        input.type(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.name;
        // An unlimited field has a maxChars of 0, which would fail as an upper bound, so 1000
        // stands in for it.
        EXPECT_LE(TextInputField::utf16Length(field->text()), size_t(c.options.maxChars ? c.options.maxChars : 1000))
            << c.name;
    }
}

TEST(TextInputField, AComposingInputMethodChangesTheTextOnlyWhenItCommits)
{
    plat::ScriptedTextInput input;
    auto field = input.createField(limited(10));
    int changes = 0;
    field->setOnChange([&] { ++changes; });
    input.type("ab");
    EXPECT_EQ(changes, 2);
    // Each compose call replaces the one before, so only the latest stays in composition(),
    // outside the text and without a change report.
    input.compose("か");
    input.compose("かん");
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(field->composition(), "かん");
    EXPECT_EQ(changes, 2);
    // The commit puts its own text in place of the composition and counts as one change, the third
    // after the two typed letters.
    input.commit("漢");
    EXPECT_EQ(field->text(), "ab漢");
    EXPECT_EQ(field->composition(), "");
    EXPECT_EQ(changes, 3);
    // Backspace takes one character, whatever its length in bytes.
    input.backspace();
    EXPECT_EQ(field->text(), "ab");
    // A text set by the program is cut the same way and reports no change.
    field->setText("0123456789abc");
    EXPECT_EQ(field->text(), "0123456789");
    // Two letters, one commit and one backspace make four; setText adds none.
    EXPECT_EQ(changes, 4);
}

TEST(TextInputField, AHiddenOrDisposedFieldHasNoKeyboard)
{
    plat::ScriptedTextInput input;
    auto field = input.createField(limited(10));
    field->focus();
    EXPECT_TRUE(field->focused());
    field->setVisible(false);
    EXPECT_FALSE(field->focused());
    // Focusing a hidden field has no effect, so the keyboard is not waiting for it when it is
    // shown again.
    field->focus();
    EXPECT_FALSE(field->focused());
    field->setVisible(true);
    // The test still holds the field, but once disposed it no longer takes text and the input has
    // no target.
    field->dispose();
    input.type("abc");
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(input.target());
}

TEST(TextInputField, OneFieldHasTheKeyboardAtATime)
{
    plat::ScriptedTextInput input;
    auto code = input.createField(limited(9));
    auto password = input.createField(limited(12));
    code->focus();
    input.type("12");
    password->focus();
    EXPECT_FALSE(code->focused()) << "the field tapped next takes the keyboard";
    input.type("ab");
    EXPECT_EQ(code->text(), "12");
    EXPECT_EQ(password->text(), "ab");
    // The field is destroyed while it owns the keyboard. The input must forget it, or the next
    // focus() would deal with a field that no longer exists.
    password.reset();
    code->focus();
    EXPECT_TRUE(code->focused()) << "a field gone leaves no owner behind";
}

TEST(SdlTextInput, TheFocusedFieldTakesCompositionCommitsBackspaceAndReturn)
{
    plat::SdlTextInput input;
    auto field = input.createField(limited(10));
    // Zeroed first, since only the type and the text are filled in. The same event is sent again
    // below with other text.
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strcpy(event.text.text, "a");
    // Without the keyboard the field takes nothing and the runtime keeps the event.
    EXPECT_FALSE(input.handle(&event));
    EXPECT_EQ(field->text(), "");

    field->focus();
    EXPECT_TRUE(input.handle(&event));
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    std::strcpy(editing.edit.text, "にほ");
    EXPECT_TRUE(input.handle(&editing));
    EXPECT_EQ(field->composition(), "にほ");
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    // While composing, backspace belongs to the input method.
    EXPECT_FALSE(input.handle(&key));
    // A text input event ends the composition: its text replaces the pending kana. That is why the
    // same backspace event, refused just above, is taken by the field right after.
    std::strcpy(event.text.text, "日本");
    EXPECT_TRUE(input.handle(&event));
    EXPECT_EQ(field->text(), "a日本");
    EXPECT_TRUE(input.handle(&key));
    EXPECT_EQ(field->text(), "a日");
    // Escape is refused even though the field has the keyboard, so it can still reach the game.
    key.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_FALSE(input.handle(&key)) << "the back key stays the game's";
    key.key.keysym.sym = SDLK_RETURN;
    EXPECT_TRUE(input.handle(&key));
    EXPECT_FALSE(field->focused());
}

TEST(ScriptedTextInput, TheKeysOfAScriptReachTheFieldWithTheKeyboardAsTheDesktopsDo)
{
    plat::ScriptedTextInput input;
    auto field = input.createField(limited(30));
    field->setText("Nice to meet you!");
    // Without the keyboard the keys are the game's.
    EXPECT_FALSE(input.pressKey(8));
    EXPECT_EQ(field->text(), "Nice to meet you!");

    field->focus();
    // Five presses remove " you!", the space included.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(input.pressKey(8));
    EXPECT_EQ(field->text(), "Nice to meet");
    input.type(" 日本");
    EXPECT_TRUE(input.pressKey(8));
    EXPECT_EQ(field->text(), "Nice to meet 日") << "a whole character goes";
    input.compose("にほ");
    EXPECT_FALSE(input.pressKey(8)) << "while composing, backspace is the input method's";
    EXPECT_EQ(field->text(), "Nice to meet 日");
    input.commit("");
    // With the keyboard held and no composition open, only backspace and return are used as keys.
    // Letters and the space are refused here because they arrive as text through type().
    for (const uint32_t other : {plat::AppEvent::KEY_BACK, uint32_t('A'), uint32_t(32)})
        EXPECT_FALSE(input.pressKey(other)) << other;
    EXPECT_TRUE(input.pressKey(13));
    EXPECT_FALSE(field->focused()) << "return is done with the field";
    EXPECT_FALSE(input.pressKey(8));
    EXPECT_EQ(field->text(), "Nice to meet 日");
}
