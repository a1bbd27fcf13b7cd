#pragma once
// The feedback form (menu MenuFeedBack, opened by the title menu's feedback button): the
// player types a phone number and a suggestion and sends them to the maker's feedback
// endpoint. The phone number is personal data: it goes in a POST body over https
// (PersonalDataEndpoint), never in an address or a log line. A send that fails says so
// and keeps the text for another try; one send runs at a time.

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/UIMenuBase.h"
#include "platform/engine/Task.h"
#include "platform/net/HttpForm.h"

namespace bagfire {

namespace platform::ui {
class InputField;
}

class UIFeedBack : public UIMenuBase {
public:
    static constexpr const char* APP_NAME = "qrvl";
    static constexpr int SOURCE = 0;
    static constexpr double REQUEST_TIMEOUT = 20;

    /// The two text fields; their changes go through SetPhone and SetContent.
    platform::ui::InputField* phoneInput = nullptr;
    platform::ui::InputField* contentInput = nullptr;
    /// Shown when the phone number is missing, when the suggestion is missing, when a send failed.
    platform::GameObject* Tips1 = nullptr;
    platform::GameObject* Tips2 = nullptr;
    platform::GameObject* Tips3 = nullptr;
    /// The feedback address, resolved when a send starts.
    std::string baseUrl;

    void Setup() override;
    /// Every opening: the hints hidden.
    void Init() override;
    void OnClickSend();
    void OnClickClose();
    /// Sends "appname", "source" and "info" to the feedback address.
    void FeedBack(const std::string& appname, int source, const std::string& info);
    /// Any change of either input hides the hints.
    void OnValueChanged(const std::string& text);
    /// The two inputs' texts (what the field holds once its limit and content type apply).
    void SetPhone(const std::string& text);
    void SetContent(const std::string& text);

    const std::string& PhoneText() const { return m_phone; }
    const std::string& ContentText() const { return m_content; }
    bool Sending() const { return m_sending; }

    /// The feedback address (settings first); empty when none is safe.
    static std::string FeedBackAddress();
    static std::vector<std::string> BoundNames();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIFeedBack>(*this); }
    UIFeedBack() = default;
    UIFeedBack(const UIFeedBack& o) : UIMenuBase(o) {}

private:
    platform::Task Send(std::string address, platform::HttpForm form);
    void HideTips();
    void SendFailed();

    std::string m_phone;
    std::string m_content;
    bool m_sending = false;
};

} // namespace bagfire
