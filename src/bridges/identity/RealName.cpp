/*
 * Runs the real-name dialog from typing to the stored result. Setup binds the view, Init resets it
 * at each opening, and the two setters keep the entries, their tips and the verify button in step.
 * OnClickVerify resolves the address and starts Verify, which posts copies of the entries, waits,
 * and on an accepted reply stores the number before it marks the player verified. m_verifying
 * keeps a second check from starting and the button off while one is running.
 */
#include "bridges/identity/RealName.h"

#include <charconv>

#include "bridges/identity/FormFields.h"
#include "bridges/identity/PersonalDataEndpoint.h"
#include "data/save/SaveData.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/config/GameSettings.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/net/Http.h"
#include "platform/net/HttpForm.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIView.h"

namespace bagfire {

using platform::Log;

namespace {
constexpr const char* TIP_NAMES[] = {"ErrorTips/IdLength", "ErrorTips/NameLength", "ErrorTips/Failed"};
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
} // namespace

std::vector<std::string> RealName::BoundNames() {
    // These are the same paths that Setup looks up, so a renamed view node has to be changed in
    // both places.
    return {"Wrapper",     "IDInputFied",        "NameInputFied",      TIP_NAMES[0], TIP_NAMES[1],
            TIP_NAMES[2],  "Wrapper/Confirm",    "OverTime",           "OverTime/Panel/BtnQuit"};
}

size_t RealName::TextUnits(std::string_view utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        // The lead byte alone decides: a two- or three-byte character counts 1, a four-byte emoji
        // counts 2, as a surrogate pair does in UTF-16.
        units += c >= 0xF0 ? 2 : 1;        // four-byte characters take two UTF-16 units
    }
    return units;
}

bool RealName::ReadReply(std::string_view body, int& value) {
    std::string cleaned;
    cleaned.reserve(body.size());
    for (char c : body)
        if (c != '\n' && c != ' ' && c != '\t' && c != '\r') cleaned += c;
    // The search starts from the front after each removal, because erasing one mark can join the
    // bytes around it into another.
    for (size_t at = cleaned.find(BYTE_ORDER_MARK); at != std::string::npos; at = cleaned.find(BYTE_ORDER_MARK))
        cleaned.erase(at, BYTE_ORDER_MARK.size());
    std::string_view digits = cleaned;
    // from_chars takes a minus sign but no plus, so the plus is dropped first. A lone "+" is left
    // in place and fails to parse.
    if (digits.size() > 1 && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return false;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    // The whole text must be used up: "12abc" stops at the "a" and gives false, as does a number
    // too large for int. The value counts only when the result is true.
    return ec == std::errc() && ptr == end;
}

std::string RealName::VerifyAddress() {
    return PersonalDataEndpoint::Resolve("RealName", GameSettings::Current().IDAuthenticateURL, "/IDVerify",
                                         ClientStaticConfig::Instance().IDAuthenticateURL);
}

void RealName::Setup() {
    UIMenuBase::Setup();
    for (size_t i = 0; i < ErrorTips.size(); ++i) {
        platform::Transform* tip = platform::ui::FindUIChild(this, TIP_NAMES[i]);
        ErrorTips[i] = tip ? tip->gameObject() : nullptr;
    }
    Confirm = platform::ui::FindUIChild<platform::ui::Button>(this, "Wrapper/Confirm");
    platform::Transform* overTime = platform::ui::FindUIChild(this, "OverTime");
    OverTime = overTime ? overTime->gameObject() : nullptr;
    IDInputFied = FormFields::Find(this, "IDInputFied");
    NameInputFied = FormFields::Find(this, "NameInputFied");
    // The listeners hold a Ref instead of the bare pointer, so an event that comes after the
    // dialog is gone does nothing.
    platform::Ref<RealName> self(this);
    FormFields::Bind(IDInputFied, this, &RealName::CorrectIDInput);
    FormFields::Bind(NameInputFied, this, &RealName::CorrectNameInput);
    FormFields::NextOnReturn(NameInputFied, IDInputFied);
    // Return on the number is the verify button, with the button's own rule.
    if (IDInputFied)
        IDInputFied->onSubmit.AddListener([self](const std::string&) {
            if (self && self->Confirm) self->Confirm->Press();
        });
    if (Confirm) Confirm->onClick.AddListener([self] { if (self) self->OnClickVerify(); });
    if (auto* quit = platform::ui::FindUIChild<platform::ui::Button>(this, "OverTime/Panel/BtnQuit"))
        quit->onClick.AddListener([self] { if (self) self->QuitGame(); });
}

void RealName::Init() {
    UIMenuBase::Init();
    // Hiding the dialog stopped any check it was running; that one will not answer.
    m_verifying = false;
    // Off even if m_id and m_name still hold complete entries; the next change of either field
    // works it out again through RefreshConfirm.
    if (Confirm) Confirm->SetInteractable(false);
    if (OverTime) OverTime->SetActive(false);
    for (size_t i = 0; i < ErrorTips.size(); ++i) ShowTip(static_cast<Tip>(i), false);
    const SaveData& save = SaveData::ins();
    if (save.IsRealNameOK() && !save.InPlayGameTimeAt(ExtensionsStatic::Now()) && OverTime) OverTime->SetActive(true);
}

void RealName::ShowTip(Tip tip, bool shown) {
    if (platform::GameObject* go = ErrorTips[static_cast<size_t>(tip)]) go->SetActive(shown);
}

bool RealName::EntriesComplete() const {
    return TextUnits(m_id) == ID_LENGTH && TextUnits(m_name) >= MIN_NAME_LENGTH;
}

void RealName::RefreshConfirm() {
    if (Confirm) Confirm->SetInteractable(!m_verifying && EntriesComplete());
}

void RealName::CorrectIDInput(const std::string& value) {
    // The entry is what the field holds after its limit, not the value passed in, so the length
    // test below counts the text the player sees.
    m_id = FormFields::Hold(IDInputFied, value);
    // A failed check belongs to the entries that were sent, so any edit takes its tip away.
    ShowTip(TIP_FAILED, false);
    ShowTip(TIP_ID_LENGTH, TextUnits(m_id) != ID_LENGTH);
    RefreshConfirm();
}

void RealName::CorrectNameInput(const std::string& value) {
    m_name = FormFields::Hold(NameInputFied, value);
    ShowTip(TIP_FAILED, false);
    ShowTip(TIP_NAME_LENGTH, TextUnits(m_name) < MIN_NAME_LENGTH);
    RefreshConfirm();
}

void RealName::OnClickVerify() {
    // Only a running check or an empty entry stops the call here. The length rules act through the
    // button, which RefreshConfirm turns off.
    if (m_verifying || m_id.empty() || m_name.empty()) return;
    std::string address = VerifyAddress();
    if (address.empty()) {
        // Nothing could be asked: that is a check that failed, not one that passed.
        Log::Message("实名认证网络异常");
        ShowTip(TIP_FAILED, true);
        return;
    }
    StartTask(Verify(std::move(address), m_id, m_name));
}

// The entries come in by value because the player can go on typing during the wait; the number
// stored afterwards is then the one that was checked.
platform::Task RealName::Verify(std::string address, std::string id, std::string name) {
    m_verifying = true;
    RefreshConfirm();
    platform::HttpForm form;
    form.AddField("appname", APP_NAME);
    form.AddField("source", static_cast<long long>(SOURCE));
    form.AddField("name", std::move(name));
    // Copied, while the name is moved, because the number is needed again once the reply is in.
    form.AddField("id", id);
    platform::HttpRequest request = platform::Http::Post(std::move(address), form, REQUEST_TIMEOUT);
    co_await request;
    // Cleared before the outcome is looked at, so the RefreshConfirm at the end can turn the
    // button on again.
    m_verifying = false;
    int value = 0;
    if (request.IsNetworkError() || request.IsHttpError()) {
        Log::Message("实名认证网络异常");
        ShowTip(TIP_FAILED, true);
    } else if (!ReadReply(request.Body(), value) || value < 0) {
        // Reached by a reply that is no integer and by a negative one: "-1" fails here, while "0"
        // goes on to the branch below.
        Log::Message("实名认证失败");
        ShowTip(TIP_FAILED, true);
    } else {
        SaveData& save = SaveData::ins();
        save.IdentityCard(id);
        // Reading the number back shows whether it was really stored. The verified flag is set
        // only after that, so it does not stand without its number.
        if (save.IdentityCard() != id) {
            // Without the number the play-time rule cannot be applied: stay unverified.
            Log::Error("RealName: the identity number could not be stored; the player stays unverified");
            ShowTip(TIP_FAILED, true);
        } else {
            Log::Message("实名认证成功");
            save.IsRealNameOK(1);
            // Within play time the dialog closes; outside it the dialog stays open under the
            // OverTime panel.
            if (save.InPlayGameTimeAt(ExtensionsStatic::Now())) {
                UIResponse_Close();
            } else if (OverTime) {
                OverTime->SetActive(true);
            }
        }
    }
    // The failure branches come here too, so complete entries can be sent again without retyping.
    RefreshConfirm();
}

void RealName::QuitGame() { platform::Application::Quit(); }

} // namespace bagfire
