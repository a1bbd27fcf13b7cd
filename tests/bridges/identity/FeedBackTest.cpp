/*
 * Tests the feedback form against a local HTTP server: what it sends, which hint it shows, and
 * when it closes or keeps the player's text. Prepare starts the server with a chosen reply and
 * opens the form; the tests fill the fields, press a button and step the engine until the form is
 * no longer sending. SetUp has already prepared a quick successful reply, so a test that needs a
 * slow or failing one calls ResetAll and then Prepare again. Requests recorded by the server show
 * whether anything was really sent.
 */
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../BridgesTestSupport.h"
#include "bridges/identity/UIFeedBack.h"
#include "framework/config/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/net/HttpForm.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIView.h"
#include "support/net/TestHttpServer.h"

using namespace bagfire;
using namespace bagfire::platform;
using namespace bagfire::test;

namespace {

class FeedBackForm : public MenuScene {
protected:
    UIFeedBack* form = nullptr;

    void SetUp() override { Prepare(HttpReply::Ok("thanks")); }

    // The server is up before the form opens. A failed assertion in here ends only Prepare, so
    // form may still be null in the test that called it.
    void Prepare(HttpReply reply) {
        ASSERT_TRUE(ServeApi("/FeedBack", std::move(reply)));
        OpenScene("Menu");
        form = Overlay<UIFeedBack>(MenuType::MenuFeedBack);
        ASSERT_NE(form, nullptr);
        ASSERT_NE(form->phoneInput, nullptr);
        ASSERT_NE(form->contentInput, nullptr);
    }

    /// The entries as a keyboard hands a whole text to the fields.
    void EnterPhone(const std::string& text) { form->phoneInput->SetText(text); }
    void EnterContent(const std::string& text) { form->contentInput->SetText(text); }

    // A hint that was not bound counts as not shown, so a check that expects it hidden passes for
    // a null pointer too.
    bool Shown(GameObject* tip) const { return tip && tip->activeSelf(); }
    bool Open() const { return mgr->IsOverlayMenu(form); }
    void Press(const char* button) {
        auto* b = ui::UIView::Of(form)->Find<ui::Button>(button);
        ASSERT_NE(b, nullptr) << button;
        // Presses the button directly, without pointer or position, so there is no need to wait
        // for the entrance.
        b->Press();
    }
    void Send() {
        Press("BtnSend");
        // Also returns at once when the press was refused and nothing was sent, so callers have to
        // check the outcome themselves.
        ASSERT_TRUE(StepUntil([this] { return !form->Sending(); }));
    }
};

} // namespace

TEST_F(FeedBackForm, MissingEntriesShowTheirHintAndSendNothing) {
    struct Case {
        const char* name;
        std::string phone;
        std::string content;
        bool tip1;
        bool tip2;
    };
    // With both entries empty only the first hint appears: the phone number is checked before the
    // suggestion.
    const std::vector<Case> cases = {{"both empty", "", "", true, false},
                                     {"no suggestion", TEST_PHONE, "", false, true},
                                     {"no phone", "", "The shop is too small", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterPhone(c.phone);
        EnterContent(c.content);
        Press("BtnSend");
        EXPECT_EQ(Shown(form->Tips1), c.tip1);
        EXPECT_EQ(Shown(form->Tips2), c.tip2);
        // Typing in either input hides the hints again.
        EnterContent(c.content + "!");
        EXPECT_FALSE(Shown(form->Tips1) || Shown(form->Tips2));
        EnterContent(c.content);
    }
    // A few frames give a request started by mistake the chance to go out before the count is
    // read.
    Engine::StepFrames(3);
    EXPECT_EQ(server->RequestCount("/FeedBack"), 0);
    EXPECT_TRUE(Open());
}

TEST_F(FeedBackForm, ASentSuggestionArrivesIntactInThePostBodyAndClosesTheForm) {
    // Holds the characters that separate or escape form fields (&, =, % and spaces) and Chinese
    // text; each would split or garble the body if it were not encoded.
    const std::string suggestion = "背包 & 商店 = 太小? 100% 同意";
    LogCapture log;
    EnterPhone(TEST_PHONE);
    EnterContent(suggestion);
    Send();
    auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    const HttpReceived& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/FeedBack");
    HttpForm body = HttpForm::Decode(r.body);
    ASSERT_EQ(body.Fields().size(), 3u);
    // The fields are compared by index, so their order is checked along with their values.
    EXPECT_EQ(body.Fields()[0], std::make_pair(std::string("appname"), std::string("qrvl")));
    EXPECT_EQ(body.Fields()[1], std::make_pair(std::string("source"), std::string("0")));
    EXPECT_EQ(body.Fields()[2].second, std::string("PhoneNumber:") + TEST_PHONE + " Suggestion:" + suggestion);
    EXPECT_EQ(r.params.size(), 3u) << "nothing came in the address's query";
    EXPECT_FALSE(Open());
    // Closing does not destroy the form, so its entries can still be read here.
    EXPECT_TRUE(form->PhoneText().empty());
    EXPECT_TRUE(form->ContentText().empty());
    EXPECT_EQ(form->phoneInput->text(), "") << "the fields are emptied too";
    EXPECT_EQ(form->contentInput->text(), "");
    EXPECT_TRUE(log.Contains("FeedBack: sent"));
}

TEST_F(FeedBackForm, APlayerClicksTypesAndPressesReturnToSend) {
    Engine::StepSeconds(0.5);  // the entrance
    ClickOn(form->phoneInput);
    ASSERT_TRUE(form->phoneInput->isFocused()) << "a click focuses the field";
    // Of the 13 characters typed, the space and the hyphen are dropped, which leaves the eleven
    // digits of TEST_PHONE.
    Type("138 0099-8877");  // the number field keeps the digits
    EXPECT_EQ(form->PhoneText(), TEST_PHONE);
    Key(ui::EditKey::Return);
    ASSERT_TRUE(form->contentInput->isFocused()) << "Return on the number goes on to the suggestion";
    Key(ui::EditKey::Return);  // nothing typed yet: the send's own check stops it
    EXPECT_TRUE(Shown(form->Tips2));
    EXPECT_FALSE(form->Sending());
    ClickOn(form->contentInput);
    Type("更多");
    EXPECT_FALSE(Shown(form->Tips2)) << "typing hides the hint";
    Type("波次 & more");
    // Moves the caret to the front, so the next character lands before the text already typed and
    // not after it.
    Key(ui::EditKey::Home);
    Type("请");
    EXPECT_EQ(form->ContentText(), "请更多波次 & more");
    Key(ui::EditKey::Return);
    EXPECT_TRUE(form->Sending()) << "Return on the suggestion sends";
    ASSERT_TRUE(StepUntil([this] { return !form->Sending(); }));
    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    const HttpForm body = HttpForm::Decode(requests[0].body);
    ASSERT_EQ(body.Fields().size(), 3u);
    EXPECT_EQ(body.Fields()[2].second, std::string("PhoneNumber:") + TEST_PHONE + " Suggestion:请更多波次 & more");
    EXPECT_FALSE(Open());
    EXPECT_EQ(form->phoneInput->text(), "");
    ASSERT_NE(form->phoneInput->placeholder(), nullptr);
    EXPECT_TRUE(form->phoneInput->placeholder()->activeSelf()) << "an emptied field shows its hint again";
}

TEST_F(FeedBackForm, AFailedSendSaysSoAndKeepsTheText) {
    struct Case {
        const char* name;
        HttpReply reply;
        bool serverDown;
    };
    // Two replies with an error status, one address where nobody listens, and one answer that
    // comes 1.5 seconds late; all four must end the same way for the player.
    const std::vector<Case> cases = {{"server error", HttpReply::Status(500, "down"), false},
                                     {"not found", HttpReply::Status(404, ""), false},
                                     {"no server", HttpReply::Ok(), true},
                                     {"no answer in time", HttpReply::Ok().Delay(std::chrono::milliseconds(1500)), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the server, form and settings of SetUp or of the previous row.
        ResetAll();
        Prepare(c.reply);
        // Comes after Prepare, whose server address would otherwise replace this one.
        if (c.serverDown) {
            GameSettings s;
            s.ApiServer = "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort());
            GameSettings::Set(s);
        }
        EnterPhone(TEST_PHONE);
        EnterContent("more waves");
        Press("BtnSend");
        // Steps past the request's own time limit, so the late answer is given up and not waited
        // for.
        Engine::StepSeconds(UIFeedBack::REQUEST_TIMEOUT + 1);
        ASSERT_TRUE(StepUntil([this] { return !form->Sending(); }));
        EXPECT_TRUE(Shown(form->Tips3));
        EXPECT_TRUE(Open());
        EXPECT_EQ(form->PhoneText(), TEST_PHONE);
        EXPECT_EQ(form->ContentText(), "more waves");
        EXPECT_EQ(form->contentInput->text(), "more waves") << "the field keeps it too";
        // The player can send again.
        EnterContent("more waves, please");
        // Editing hides the failure hint, just as it hides the hints for missing entries.
        EXPECT_FALSE(Shown(form->Tips3));
    }
}

TEST_F(FeedBackForm, OneSendRunsAtATime) {
    ResetAll();
    // The delay keeps the first request under way while the second and third attempts are made.
    Prepare(HttpReply::Ok("thanks").Delay(std::chrono::milliseconds(300)));
    EnterPhone(TEST_PHONE);
    EnterContent("more waves");
    Press("BtnSend");
    EXPECT_TRUE(form->Sending());
    Press("BtnSend");
    // Skips the button and its entry checks, so the guard against a second send has to hold in
    // FeedBack itself.
    form->FeedBack("qrvl", 0, "again");
    ASSERT_TRUE(StepUntil([this] { return !form->Sending(); }));
    EXPECT_EQ(server->RequestCount("/FeedBack"), 1);
}

TEST_F(FeedBackForm, AnUnencryptedRemoteAddressIsRefused) {
    GameSettings s;
    s.FeedBackURL = "http://feedback.example.com/FeedBack";
    GameSettings::Set(s);
    EnterPhone(TEST_PHONE);
    EnterContent("more waves");
    Press("BtnSend");
    // No frame is stepped after the press, so the refusal has to come within the press itself and
    // not from a failed connection.
    EXPECT_FALSE(form->Sending());
    EXPECT_TRUE(Shown(form->Tips3));
    EXPECT_TRUE(Open());
}

TEST_F(FeedBackForm, TheCloseButtonClosesTheForm) {
    Press("BtnClose");
    EXPECT_FALSE(Open());
}

TEST_F(FeedBackForm, AFormClosedWhileSendingCanSendAgainWhenReopened) {
    ResetAll();
    // Slow enough that the form is closed while the answer is still outstanding.
    Prepare(HttpReply::Ok("thanks").Delay(std::chrono::milliseconds(200)));
    EnterPhone(TEST_PHONE);
    EnterContent("more waves");
    Press("BtnSend");
    ASSERT_TRUE(form->Sending());
    Press("BtnClose");
    form = Overlay<UIFeedBack>(MenuType::MenuFeedBack);
    ASSERT_NE(form, nullptr);
    // Closing has to end the sending state; if it stayed set, the reopened form would refuse to
    // send.
    EXPECT_FALSE(form->Sending());
    EXPECT_EQ(form->PhoneText(), TEST_PHONE) << "the text is still there";
    Send();
    EXPECT_FALSE(Open());
    // Both requests reach the server, the one abandoned by closing as well as the second. The wait
    // allows for the server recording them a little later.
    EXPECT_TRUE(StepUntil([this] { return server->RequestCount("/FeedBack") == 2; }));
}
