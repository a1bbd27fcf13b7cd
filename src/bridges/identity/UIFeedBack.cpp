/*
 * Takes a phone number and a suggestion from the form and posts them as one text. The field events
 * keep m_phone and m_content current and hide the tips; OnClickSend checks both, FeedBack resolves
 * the address and builds the form, and Send waits for the answer. Success empties the entries and
 * closes the form, while a failure shows Tips3 and leaves the entries alone. m_sending is raised
 * for the length of a request and turns further sends away.
 */
#include "bridges/identity/UIFeedBack.h"

#include "bridges/identity/FormFields.h"
#include "bridges/identity/PersonalDataEndpoint.h"
#include "framework/config/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/net/Http.h"
#include "platform/net/HttpForm.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIView.h"

namespace bagfire {

using platform::Log;

std::vector<std::string> UIFeedBack::BoundNames() {
    return {"Wrapper", "phoneInput", "contentInput", "Tips1", "Tips2", "Tips3", "BtnSend", "BtnClose"};
}

std::string UIFeedBack::FeedBackAddress() {
    return PersonalDataEndpoint::Resolve("FeedBack", GameSettings::Current().FeedBackURL, "/FeedBack");
}

void UIFeedBack::Setup() {
    UIMenuBase::Setup();
    // A missing node gives null, and the code that shows or hides the tips tests for it, so a view
    // without one of them still works.
    auto find = [this](const char* name) {
        platform::Transform* t = platform::ui::FindUIChild(this, name);
        return t ? t->gameObject() : nullptr;
    };
    Tips1 = find("Tips1");
    Tips2 = find("Tips2");
    Tips3 = find("Tips3");
    phoneInput = FormFields::Find(this, "phoneInput");
    contentInput = FormFields::Find(this, "contentInput");
    platform::Ref<UIFeedBack> self(this);
    FormFields::Bind(phoneInput, this, &UIFeedBack::SetPhone);
    FormFields::Bind(contentInput, this, &UIFeedBack::SetContent);
    FormFields::NextOnReturn(phoneInput, contentInput);
    // The suggestion is one paragraph: Return sends it, with the send button's checks.
    if (contentInput) contentInput->onSubmit.AddListener([self](const std::string&) { if (self) self->OnClickSend(); });
    if (auto* send = platform::ui::FindUIChild<platform::ui::Button>(this, "BtnSend"))
        send->onClick.AddListener([self] { if (self) self->OnClickSend(); });
    if (auto* close = platform::ui::FindUIChild<platform::ui::Button>(this, "BtnClose"))
        close->onClick.AddListener([self] { if (self) self->OnClickClose(); });
    HideTips();
}

void UIFeedBack::Init() {
    UIMenuBase::Init();
    // Closing the form stopped any send it was running; that one will not answer.
    m_sending = false;
    ZoomInWrapper();
    // Hides a tip left from the last opening, such as Tips3 after a failed send.
    HideTips();
}

void UIFeedBack::HideTips() {
    for (platform::GameObject* tip : {Tips1, Tips2, Tips3})
        if (tip) tip->SetActive(false);
}

// The text is not looked at: any edit makes the shown tip out of date.
void UIFeedBack::OnValueChanged(const std::string&) { HideTips(); }

void UIFeedBack::SetPhone(const std::string& text) {
    // Stores what the field holds after its own limits, so the number sent matches the one on
    // screen.
    m_phone = FormFields::Hold(phoneInput, text);
    OnValueChanged(m_phone);
}

void UIFeedBack::SetContent(const std::string& text) {
    m_content = FormFields::Hold(contentInput, text);
    OnValueChanged(m_content);
}

void UIFeedBack::OnClickSend() {
    if (m_sending) return;
    // The phone number is tested first, so with both entries empty only Tips1 appears.
    if (m_phone.empty()) {
        if (Tips1) Tips1->SetActive(true);
        return;
    }
    if (m_content.empty()) {
        if (Tips2) Tips2->SetActive(true);
        return;
    }
    HideTips();
    // Both entries travel in the one "info" field: "123" and "hi" become "PhoneNumber:123
    // Suggestion:hi".
    FeedBack(APP_NAME, SOURCE, "PhoneNumber:" + m_phone + " Suggestion:" + m_content);
}

void UIFeedBack::OnClickClose() { UIResponse_Close(); }

void UIFeedBack::FeedBack(const std::string& appname, int source, const std::string& info) {
    // Tested again because FeedBack is public and can be called without going through OnClickSend.
    if (m_sending) return;
    baseUrl = FeedBackAddress();
    // Without an address no request is made, and the player sees the same tip as for a request
    // that failed.
    if (baseUrl.empty()) {
        SendFailed();
        return;
    }
    platform::HttpForm form;
    form.AddField("appname", appname);
    form.AddField("source", static_cast<long long>(source));
    form.AddField("info", info);
    // Send gets its own copy of the address and takes over the form, so neither depends on this
    // call once the task is waiting.
    StartTask(Send(baseUrl, std::move(form)));
}

platform::Task UIFeedBack::Send(std::string address, platform::HttpForm form) {
    m_sending = true;
    platform::HttpRequest request = platform::Http::Post(std::move(address), form, REQUEST_TIMEOUT);
    co_await request;
    // Cleared before either outcome is handled, so a failed send can be tried again at once.
    m_sending = false;
    if (!request.Succeeded()) {
        Log::WarningF("FeedBack: the send failed: {}", request.Error());
        SendFailed();
        co_return;
    }
    // The answer may repeat what was sent, so only its size is logged.
    Log::MessageF("FeedBack: sent ({} bytes of answer)", request.Body().size());
    // The setters empty the visible fields as well as the stored texts, so the next opening does
    // not offer the sent message again. This happens only after a success.
    SetPhone("");
    SetContent("");
    UIResponse_Close();
}

void UIFeedBack::SendFailed() {
    if (Tips3) Tips3->SetActive(true);
}

} // namespace bagfire
