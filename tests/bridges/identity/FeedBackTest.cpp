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

    void Prepare(HttpReply reply) {
        ASSERT_TRUE(ServeApi("/FeedBack", std::move(reply)));
        OpenScene("Menu");
        form = Overlay<UIFeedBack>(MenuType::MenuFeedBack);
        ASSERT_NE(form, nullptr);
    }

    bool Shown(GameObject* tip) const { return tip && tip->activeSelf(); }
    bool Open() const { return mgr->IsOverlayMenu(form); }
    void Press(const char* button) {
        auto* b = ui::UIView::Of(form)->Find<ui::Button>(button);
        ASSERT_NE(b, nullptr) << button;
        b->Press();
    }
    void Send() {
        Press("BtnSend");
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
    const std::vector<Case> cases = {{"both empty", "", "", true, false},
                                     {"no suggestion", TEST_PHONE, "", false, true},
                                     {"no phone", "", "The shop is too small", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->SetPhone(c.phone);
        form->SetContent(c.content);
        Press("BtnSend");
        EXPECT_EQ(Shown(form->Tips1), c.tip1);
        EXPECT_EQ(Shown(form->Tips2), c.tip2);
        // Typing in either input hides the hints again.
        form->SetContent(c.content + "!");
        EXPECT_FALSE(Shown(form->Tips1) || Shown(form->Tips2));
        form->SetContent(c.content);
    }
    Engine::StepFrames(3);
    EXPECT_EQ(server->RequestCount("/FeedBack"), 0);
    EXPECT_TRUE(Open());
}

TEST_F(FeedBackForm, ASentSuggestionArrivesIntactInThePostBodyAndClosesTheForm) {
    const std::string suggestion = "背包 & 商店 = 太小? 100% 同意";
    LogCapture log;
    form->SetPhone(TEST_PHONE);
    form->SetContent(suggestion);
    Send();
    auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    const HttpReceived& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/FeedBack");
    HttpForm body = HttpForm::Decode(r.body);
    ASSERT_EQ(body.Fields().size(), 3u);
    EXPECT_EQ(body.Fields()[0], std::make_pair(std::string("appname"), std::string("qrvl")));
    EXPECT_EQ(body.Fields()[1], std::make_pair(std::string("source"), std::string("0")));
    EXPECT_EQ(body.Fields()[2].second, std::string("PhoneNumber:") + TEST_PHONE + " Suggestion:" + suggestion);
    EXPECT_EQ(r.params.size(), 3u) << "nothing came in the address's query";
    EXPECT_FALSE(Open());
    EXPECT_TRUE(form->PhoneText().empty());
    EXPECT_TRUE(form->ContentText().empty());
    EXPECT_TRUE(log.Contains("FeedBack: sent"));
}

TEST_F(FeedBackForm, AFailedSendSaysSoAndKeepsTheText) {
    struct Case {
        const char* name;
        HttpReply reply;
        bool serverDown;
    };
    const std::vector<Case> cases = {{"server error", HttpReply::Status(500, "down"), false},
                                     {"not found", HttpReply::Status(404, ""), false},
                                     {"no server", HttpReply::Ok(), true},
                                     {"no answer in time", HttpReply::Ok().Delay(std::chrono::milliseconds(1500)), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        Prepare(c.reply);
        if (c.serverDown) {
            GameSettings s;
            s.ApiServer = "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort());
            GameSettings::Set(s);
        }
        form->SetPhone(TEST_PHONE);
        form->SetContent("more waves");
        Press("BtnSend");
        Engine::StepSeconds(UIFeedBack::REQUEST_TIMEOUT + 1);
        ASSERT_TRUE(StepUntil([this] { return !form->Sending(); }));
        EXPECT_TRUE(Shown(form->Tips3));
        EXPECT_TRUE(Open());
        EXPECT_EQ(form->PhoneText(), TEST_PHONE);
        EXPECT_EQ(form->ContentText(), "more waves");
        // The player can send again.
        form->SetContent("more waves, please");
        EXPECT_FALSE(Shown(form->Tips3));
    }
}

TEST_F(FeedBackForm, OneSendRunsAtATime) {
    ResetAll();
    Prepare(HttpReply::Ok("thanks").Delay(std::chrono::milliseconds(300)));
    form->SetPhone(TEST_PHONE);
    form->SetContent("more waves");
    Press("BtnSend");
    EXPECT_TRUE(form->Sending());
    Press("BtnSend");
    form->FeedBack("qrvl", 0, "again");
    ASSERT_TRUE(StepUntil([this] { return !form->Sending(); }));
    EXPECT_EQ(server->RequestCount("/FeedBack"), 1);
}

TEST_F(FeedBackForm, AnUnencryptedRemoteAddressIsRefused) {
    GameSettings s;
    s.FeedBackURL = "http://feedback.example.com/FeedBack";
    GameSettings::Set(s);
    form->SetPhone(TEST_PHONE);
    form->SetContent("more waves");
    Press("BtnSend");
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
    Prepare(HttpReply::Ok("thanks").Delay(std::chrono::milliseconds(200)));
    form->SetPhone(TEST_PHONE);
    form->SetContent("more waves");
    Press("BtnSend");
    ASSERT_TRUE(form->Sending());
    Press("BtnClose");
    form = Overlay<UIFeedBack>(MenuType::MenuFeedBack);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->Sending());
    EXPECT_EQ(form->PhoneText(), TEST_PHONE) << "the text is still there";
    Send();
    EXPECT_FALSE(Open());
    EXPECT_TRUE(StepUntil([this] { return server->RequestCount("/FeedBack") == 2; }));
}
