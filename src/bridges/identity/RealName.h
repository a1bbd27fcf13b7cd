#pragma once
// The real-name verification dialog (menu MenuRealName): the player enters a name and a
// national ID number, the verification endpoint checks them, the verified state is kept
// and a minor outside the allowed play time sees a panel that only lets the app quit.
// The title menu and the battle page open it as an overlay while the configuration asks
// for it and the player is not verified.
//
// Personal data: the name and the number go to the endpoint in a POST body over https
// (PersonalDataEndpoint), never in an address or a log line; the number is kept sealed
// (SaveData::IdentityCard), the name not at all. One check runs at a time.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/UIMenuBase.h"
#include "platform/engine/Task.h"
#include "platform/net/HttpRequest.h"

namespace bagfire {

namespace platform::ui {
class Button;
class InputField;
}

class RealName : public UIMenuBase {
public:
    static constexpr const char* APP_NAME = "Quarvel";
    static constexpr int SOURCE = 0;
    static constexpr size_t ID_LENGTH = 18;
    static constexpr size_t MIN_NAME_LENGTH = 2;
    /// Real seconds a check may take before it counts as failed.
    static constexpr double REQUEST_TIMEOUT = 20;
    enum Tip { TIP_ID_LENGTH = 0, TIP_NAME_LENGTH = 1, TIP_FAILED = 2 };

    /// The two text fields; every change of theirs runs its check below.
    platform::ui::InputField* IDInputFied = nullptr;
    platform::ui::InputField* NameInputFied = nullptr;
    /// [0] the number lacks 18 characters, [1] the name has fewer than 2, [2] the check failed.
    std::array<platform::GameObject*, 3> ErrorTips{};
    platform::ui::Button* Confirm = nullptr;
    /// Shown to a verified player outside the allowed play time; its button quits.
    platform::GameObject* OverTime = nullptr;

    /// Binds the parts of the view and the input checks; once per dialog.
    void Setup() override;
    /// Every opening: verify not clickable, hints and the time panel hidden, then the time
    /// panel for a verified player outside play time.
    void Init() override;
    /// The checks run on every change of the two inputs. Called by code, they put the
    /// value into the field first (its limit applies) and check what the field holds.
    void CorrectIDInput(const std::string& value);
    void CorrectNameInput(const std::string& value);
    /// Sends the entries for checking; nothing while a check is running or an entry is empty.
    void OnClickVerify();
    void QuitGame();

    bool Verifying() const { return m_verifying; }
    const std::string& IdText() const { return m_id; }
    const std::string& NameText() const { return m_name; }

    /// The endpoint's address (settings first, see PersonalDataEndpoint); empty when none is safe.
    static std::string VerifyAddress();
    /// Reads a reply: line feeds, spaces, tabs, carriage returns and byte-order marks
    /// removed, the rest a decimal integer. False when it is none.
    static bool ReadReply(std::string_view body, int& value);
    /// Characters as the inputs count them (UTF-16 units).
    static size_t TextUnits(std::string_view utf8);
    /// The names the dialog binds in its view (view checks).
    static std::vector<std::string> BoundNames();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<RealName>(*this); }
    RealName() = default;
    RealName(const RealName& o) : UIMenuBase(o) {}

private:
    platform::Task Verify(std::string address, std::string id, std::string name);
    void ShowTip(Tip tip, bool shown);
    void RefreshConfirm();
    bool EntriesComplete() const;

    std::string m_id;
    std::string m_name;
    bool m_verifying = false;
};

} // namespace bagfire
