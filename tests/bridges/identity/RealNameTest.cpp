#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../BridgesTestSupport.h"
#include "bridges/identity/PersonalDataEndpoint.h"
#include "bridges/identity/RealName.h"
#include "data/save/Prefs.h"
#include "data/save/SaveData.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/config/GameSettings.h"
#include "framework/helpers/DateTime.h"
#include "framework/helpers/GameClock.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/crypto/ProtectedStore.h"
#include "platform/engine/Application.h"
#include "platform/net/HttpForm.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIView.h"
#include "support/net/TestHttpServer.h"

using namespace bagfire;
using namespace bagfire::platform;
using namespace bagfire::test;

namespace {

/// Unix seconds of a date and time in UTC, the zone these tests run in.
int64_t At(int y, int mo, int d, int h, int mi) { return DateTime::FromParts(y, mo, d, h, mi, 0).TotalSeconds(); }

class RealNameDialog : public MenuScene {
protected:
    RealName* dialog = nullptr;
    int64_t now = At(2026, 12, 28, 10, 0);

    void SetUp() override { Prepare(HttpReply::Ok("0")); }

    void Prepare(HttpReply reply, const std::string& path = "/IDVerify") {
        GameClock::SetFixedUtcOffset(0);
        GameClock::SetDeviceClock([this] { return static_cast<double>(now) * 1000.0; });
        ASSERT_TRUE(ServeApi(path, std::move(reply)));
        OpenScene("Menu");
        dialog = Overlay<RealName>(MenuType::MenuRealName);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->NameInputFied, nullptr);
        ASSERT_NE(dialog->IDInputFied, nullptr);
    }

    /// The entries as a keyboard hands a whole text to the fields.
    void Enter(const std::string& name, const std::string& id) {
        dialog->NameInputFied->SetText(name);
        dialog->IDInputFied->SetText(id);
    }
    bool Tip(int i) const { return dialog->ErrorTips[static_cast<size_t>(i)]->activeSelf(); }
    bool Clickable() const { return dialog->Confirm->interactable(); }
    bool Open() const { return mgr->IsOverlayMenu(dialog); }
    bool OverTimeShown() const { return dialog->OverTime->activeSelf(); }

    /// Presses verify and waits for the check to end.
    void Verify() {
        ASSERT_TRUE(dialog->Confirm->Press());
        ASSERT_TRUE(StepUntil([this] { return !dialog->Verifying(); }));
    }
};

} // namespace

TEST_F(RealNameDialog, OpensWithVerifyOffAndEveryHintHidden) {
    EXPECT_FALSE(Clickable());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Tip(i)) << i;
    EXPECT_FALSE(OverTimeShown());
    EXPECT_NE(std::find(events.begin(), events.end(), "OpenUI_MenuRealName"), events.end());
}

TEST_F(RealNameDialog, InputRulesDecideTheHintsAndTheButton) {
    struct Case {
        const char* name;
        std::string id;
        std::string person;
        bool idTip;
        bool nameTip;
        bool clickable;
    };
    const std::string id18 = TEST_ID_ADULT;
    const std::vector<Case> cases = {
        {"17 characters", id18.substr(0, 17), TEST_NAME, true, false, false},
        {"19 characters: the field keeps 18", id18 + "1", TEST_NAME, false, false, true},
        {"16 and a letter", id18.substr(0, 16) + "X", TEST_NAME, true, false, false},
        {"one-character name", id18, "李", false, true, false},
        {"two Chinese characters", id18, "李四", false, false, true},
        {"two Latin letters", id18, "Al", false, false, true},
        {"empty name", id18, "", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter(c.person, c.id);
        EXPECT_EQ(Tip(RealName::TIP_ID_LENGTH), c.idTip);
        EXPECT_EQ(Tip(RealName::TIP_NAME_LENGTH), c.nameTip);
        EXPECT_EQ(Clickable(), c.clickable);
        EXPECT_EQ(dialog->IdText(), dialog->IDInputFied->text()) << "what is checked is what the field shows";
        EXPECT_EQ(dialog->IdText(), c.id.substr(0, RealName::ID_LENGTH));
        // The order of typing does not matter.
        Enter("", "");
        dialog->IDInputFied->SetText(c.id);
        dialog->NameInputFied->SetText(c.person);
        EXPECT_EQ(Tip(RealName::TIP_ID_LENGTH), c.idTip);
        EXPECT_EQ(Clickable(), c.clickable);
    }
    // Code goes through the field too: a value the field refuses is not what is checked.
    dialog->CorrectIDInput(id18 + "99");
    EXPECT_EQ(dialog->IDInputFied->text(), id18);
    EXPECT_EQ(dialog->IdText(), id18);
}

TEST_F(RealNameDialog, APlayerClicksTypesAndPressesReturnToVerify) {
    const std::string id = TEST_ID_ADULT;
    Type("lost");  // nothing is focused yet
    ClickOn(dialog->NameInputFied);
    ASSERT_TRUE(dialog->NameInputFied->isFocused()) << "a click focuses the field";
    Type(TEST_NAME);
    EXPECT_EQ(dialog->NameText(), TEST_NAME);
    EXPECT_FALSE(Tip(RealName::TIP_NAME_LENGTH));
    Key(ui::EditKey::Return);
    EXPECT_FALSE(dialog->NameInputFied->isFocused());
    ASSERT_TRUE(dialog->IDInputFied->isFocused()) << "Return on the name goes on to the number";
    Type(id.substr(0, 17));
    EXPECT_TRUE(Tip(RealName::TIP_ID_LENGTH));
    Key(ui::EditKey::Return);  // incomplete: the button's rule refuses, nothing is sent
    EXPECT_FALSE(dialog->Verifying());
    ClickOn(dialog->IDInputFied);
    Type(id.substr(17) + "7");  // the 19th character is refused
    EXPECT_EQ(dialog->IdText(), id);
    EXPECT_FALSE(Tip(RealName::TIP_ID_LENGTH));
    EXPECT_TRUE(Clickable());
    Key(ui::EditKey::Backspace);
    EXPECT_FALSE(Clickable());
    Type(id.substr(17));
    Key(ui::EditKey::Return);
    EXPECT_TRUE(dialog->Verifying()) << "Return on a complete number verifies";
    ASSERT_TRUE(StepUntil([this] { return !dialog->Verifying(); }));
    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    const HttpForm body = HttpForm::Decode(requests[0].body);
    EXPECT_NE(std::find(body.Fields().begin(), body.Fields().end(), std::make_pair(std::string("id"), id)),
              body.Fields().end());
    EXPECT_TRUE(SaveData::ins().IsRealNameOK());
    EXPECT_FALSE(Open());
}

TEST_F(RealNameDialog, RepliesOfZeroOrMoreVerifyAndEverythingElseFails) {
    struct Case {
        const char* name;
        HttpReply reply;
        bool verified;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"zero among blanks", HttpReply::Ok(" 0\r\n"), true, "实名认证成功"},
        {"byte-order mark", HttpReply::Ok("\xEF\xBB\xBF" "1"), true, "实名认证成功"},
        {"tabs inside", HttpReply::Ok("\t4\t2\n"), true, "实名认证成功"},
        {"negative", HttpReply::Ok("-1"), false, "实名认证失败"},
        {"words", HttpReply::Ok("ok"), false, "实名认证失败"},
        {"empty", HttpReply::Ok(""), false, "实名认证失败"},
        {"too large", HttpReply::Ok("99999999999"), false, "实名认证失败"},
        {"server error", HttpReply::Status(500, "0"), false, "实名认证网络异常"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        Prepare(c.reply);
        LogCapture log;
        Enter(TEST_NAME, TEST_ID_ADULT);
        Verify();
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(SaveData::ins().IsRealNameOK(), c.verified);
        EXPECT_EQ(SaveData::ins().IdentityCard(), c.verified ? TEST_ID_ADULT : "");
        EXPECT_EQ(Tip(RealName::TIP_FAILED), !c.verified);
        EXPECT_EQ(Open(), !c.verified) << "an adult's verification closes the dialog";
        // The number is kept sealed, never in the plain preference store.
        EXPECT_FALSE(prefs::HasKey(SaveData::IDENTITY_CARD_KEY));
        EXPECT_EQ(ProtectedStore::HasKey(SaveData::IDENTITY_CARD_KEY), c.verified);
        if (!c.verified) {
            // The entries stay for another try, and a change hides the failure.
            EXPECT_EQ(dialog->IdText(), TEST_ID_ADULT);
            EXPECT_TRUE(Clickable());
            dialog->NameInputFied->SetText(std::string(TEST_NAME) + "一");
            EXPECT_FALSE(Tip(RealName::TIP_FAILED));
        }
    }
}

TEST_F(RealNameDialog, TheNameAndNumberTravelInThePostBodyOnly) {
    Enter(TEST_NAME, TEST_ID_ADULT);
    Verify();
    auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    const HttpReceived& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/IDVerify");
    HttpForm body = HttpForm::Decode(r.body);
    auto field = [&](const char* name) {
        for (const auto& [key, value] : body.Fields())
            if (key == name) return value;
        return std::string("(absent)");
    };
    EXPECT_EQ(field("name"), TEST_NAME);
    EXPECT_EQ(field("id"), TEST_ID_ADULT);
    EXPECT_EQ(field("appname"), "Quarvel");
    EXPECT_EQ(field("source"), "0");
    // Each field arrived once, from the body: nothing came in the address's query.
    EXPECT_EQ(r.params.size(), body.Fields().size());
    EXPECT_EQ(r.params.count("id"), 1u);
}

TEST_F(RealNameDialog, ACheckThatNeverAnswersFailsAndSaysSo) {
    ResetAll();
    Prepare(HttpReply::Ok("0").Delay(std::chrono::milliseconds(1500)));
    LogCapture log;
    Enter(TEST_NAME, TEST_ID_ADULT);
    ASSERT_TRUE(dialog->Confirm->Press());
    Engine::StepSeconds(RealName::REQUEST_TIMEOUT + 1);
    ASSERT_TRUE(StepUntil([this] { return !dialog->Verifying(); }));
    EXPECT_TRUE(log.Contains("实名认证网络异常"));
    EXPECT_TRUE(Tip(RealName::TIP_FAILED));
    EXPECT_FALSE(SaveData::ins().IsRealNameOK());
    EXPECT_TRUE(Open());
}

TEST_F(RealNameDialog, OneCheckRunsAtATime) {
    ResetAll();
    Prepare(HttpReply::Ok("-1").Delay(std::chrono::milliseconds(300)));
    Enter(TEST_NAME, TEST_ID_ADULT);
    ASSERT_TRUE(dialog->Confirm->Press());
    EXPECT_TRUE(dialog->Verifying());
    EXPECT_FALSE(Clickable()) << "verify is off while a check runs";
    dialog->OnClickVerify();
    Engine::Step();
    dialog->OnClickVerify();
    ASSERT_TRUE(StepUntil([this] { return !dialog->Verifying(); }));
    EXPECT_EQ(server->RequestCount("/IDVerify"), 1);
    EXPECT_TRUE(Clickable());
}

TEST_F(RealNameDialog, TheAddressComesFromTheSettingsAndMustBeEncrypted) {
    enum class Where { None, Check, Elsewhere, Remote };
    struct Case {
        const char* name;
        Where setting;
        Where configured;
        bool apiServer;
        const char* reached;  // the path the check reached, or "" when nothing was sent
    };
    TestHttpServer elsewhere;
    elsewhere.Route("/steal", HttpReply::Ok("0"));
    ASSERT_TRUE(elsewhere.Start());
    const std::vector<Case> cases = {
        {"API server default", Where::None, Where::None, true, "/IDVerify"},
        {"configured path on the same server", Where::None, Where::Check, true, "/Check"},
        {"configured other server is ignored", Where::None, Where::Elsewhere, true, "/IDVerify"},
        {"setting wins over the API server", Where::Check, Where::None, false, "/Check"},
        {"unencrypted remote address refused", Where::Remote, Where::None, false, ""},
        {"no server at all", Where::None, Where::None, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        Prepare(HttpReply::Ok("0"), "/Check");
        server->Route("/IDVerify", HttpReply::Ok("0"));
        auto address = [&](Where w) {
            switch (w) {
            case Where::Check: return server->Url("/Check");
            case Where::Elsewhere: return elsewhere.Url("/steal");
            case Where::Remote: return std::string("http://verify.example.com/IDVerify");
            default: return std::string();
            }
        };
        GameSettings s;
        if (c.apiServer) s.ApiServer = server->Url("");
        s.IDAuthenticateURL = address(c.setting);
        GameSettings::Set(s);
        ClientStaticConfig config;
        config.IDAuthenticateURL = address(c.configured);
        ClientStaticConfig::SetInstance(config);
        Enter(TEST_NAME, TEST_ID_ADULT);
        ASSERT_TRUE(dialog->Confirm->Press());
        StepUntil([this] { return !dialog->Verifying(); });
        const auto requests = server->Requests();
        if (*c.reached) {
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].path, c.reached);
            EXPECT_TRUE(SaveData::ins().IsRealNameOK());
        } else {
            EXPECT_TRUE(requests.empty());
            EXPECT_TRUE(Tip(RealName::TIP_FAILED)) << "a check that could not be sent is a failed one";
            EXPECT_FALSE(SaveData::ins().IsRealNameOK());
        }
    }
    EXPECT_EQ(elsewhere.RequestCount("/steal"), 0);
}

TEST(PersonalDataEndpoint, OnlyEncryptedOrLoopbackAddressesAreSecure) {
    struct Case {
        const char* url;
        bool secure;
    };
    for (const Case& c : std::vector<Case>{{"https://verify.example.com/IDVerify", true},
                                           {"HTTPS://Verify.Example.com:8443/x", true},
                                           {"http://127.0.0.1:8080/IDVerify", true},
                                           {"http://localhost/x", true},
                                           {"http://[::1]:9000/x", true},
                                           {"http://verify.example.com/IDVerify", false},
                                           {"http://127.0.0.1.example.com/x", false},
                                           {"https://user:secret@verify.example.com/", false},
                                           {"ftp://verify.example.com/", false},
                                           {"verify.example.com/IDVerify", false},
                                           {"", false}}) {
        EXPECT_EQ(PersonalDataEndpoint::IsSecure(c.url), c.secure) << c.url;
    }
    EXPECT_TRUE(PersonalDataEndpoint::SameServer("https://a.example.com/x", "HTTPS://A.example.com:443/y?z"));
    EXPECT_FALSE(PersonalDataEndpoint::SameServer("https://a.example.com/x", "https://a.example.com:8443/x"));
    EXPECT_FALSE(PersonalDataEndpoint::SameServer("https://a.example.com/x", "http://a.example.com/x"));
    EXPECT_FALSE(PersonalDataEndpoint::SameServer("https://a.example.com/x", "https://b.example.com/x"));
}

TEST_F(RealNameDialog, MinorsPlayOnlyInTheAllowedHourOfAListedDay) {
    struct Case {
        const char* name;
        const char* id;
        int64_t at;
        bool listed;
        bool closes;
    };
    const std::vector<Case> cases = {
        {"adult in the morning", TEST_ID_ADULT, At(2026, 12, 28, 10, 0), false, true},
        {"sixteen at 20:30 on a listed day", TEST_ID_MINOR, At(2026, 12, 28, 20, 30), true, true},
        {"sixteen at 21:00 on a listed day", TEST_ID_MINOR, At(2026, 12, 28, 21, 0), true, false},
        {"sixteen at 20:30 on another day", TEST_ID_MINOR, At(2026, 12, 28, 20, 30), false, false},
        {"the day before the eighteenth birthday", "110105200812291234", At(2026, 12, 28, 10, 0), false, false},
        {"on the eighteenth birthday", "110105200812281234", At(2026, 12, 28, 10, 0), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        now = c.at;
        ClientStaticConfig config;
        if (c.listed) config.ChildrenProtectionDay = {"12-28"};
        ClientStaticConfig::SetInstance(config);
        Prepare(HttpReply::Ok("0"));
        Enter(TEST_NAME, c.id);
        Verify();
        EXPECT_TRUE(SaveData::ins().IsRealNameOK());
        EXPECT_EQ(Open(), !c.closes);
        EXPECT_EQ(OverTimeShown(), !c.closes);
        if (c.closes) continue;
        // Opened again while still outside play time, it shows the panel at once; its
        // only button ends the app.
        mgr->RemoveOverlayMenu(dialog, true);
        dialog = Overlay<RealName>(MenuType::MenuRealName);
        EXPECT_TRUE(OverTimeShown());
        auto* quit = ui::UIView::Of(dialog)->Find<ui::Button>("OverTime/Panel/BtnQuit");
        ASSERT_NE(quit, nullptr);
        quit->Press();
        EXPECT_TRUE(Application::isQuitRequested());
    }
}

TEST_F(RealNameDialog, ANumberThatCannotBeKeptLeavesThePlayerUnverified) {
    ProtectedStore::SetDirectory("/proc/bagfire-cannot-write-here");
    LogCapture log;
    Enter(TEST_NAME, TEST_ID_ADULT);
    Verify();
    EXPECT_FALSE(SaveData::ins().IsRealNameOK());
    EXPECT_TRUE(Tip(RealName::TIP_FAILED));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be stored"));
    EXPECT_FALSE(prefs::HasKey(SaveData::IDENTITY_CARD_KEY));
}
