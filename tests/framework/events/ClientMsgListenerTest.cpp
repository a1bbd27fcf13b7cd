/*
 * Pins down the rules of a message hub that maps an id to a list of callbacks, each bound to an
 * owning object and a method. Adding appends to the list of the id, sending walks it in order, and
 * the id is dropped with its last callback. An id holds callbacks of one argument type at a time;
 * AddListener and SendMessage use std::any, while On, Off and Send name the type. Owners derive
 * from ListenerLifetime or are engine components, so a callback ends with its owner even when
 * nobody removes it.
 */
#include <any>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/events/ClientMsgListener.h"

using namespace bagfire;

namespace {

struct Screen : ListenerLifetime {
    std::vector<std::any> got;
    int calls = 0;
    void OnMessage(std::any arg) {
        ++calls;
        got.push_back(std::move(arg));
    }
    // Adds 100 so that a call to the wrong method can't be mistaken for one to OnMessage.
    void OnOther(std::any) { calls += 100; }
    void OnInt(int v) { got.emplace_back(v); }
    // Builds a new callback on each call; the tests rely on two of them comparing equal when
    // object and method match.
    EventCallBack<std::any> Handler() { return {this, &Screen::OnMessage}; }
};

// Catches just the hub's own error type, so an exception of another kind fails the test. The
// fallback text makes a missing exception show up as a mismatch.
template <class F>
std::string ThrownText(F&& f) {
    try {
        f();
    } catch (const ClientMsgListenerError& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

} // namespace

TEST(ClientMsgListener, DeliversInOrderOfAddingWithTheArgument) {
    std::vector<std::string> order;
    struct Named : ListenerLifetime {
        std::vector<std::string>* order;
        std::string name;
        void On(std::any arg) { order->push_back(name + ":" + std::to_string(std::any_cast<int>(arg))); }
    };
    Named a, b;
    a.order = b.order = &order;
    a.name = "a";
    b.name = "b";
    // b goes in first although a comes first by name and declaration, so the result shows the
    // order of adding.
    ClientMsgListener::AddListener(ClientListenerType::ChangeGolds, {&b, &Named::On});
    ClientMsgListener::AddListener(ClientListenerType::ChangeGolds, {&a, &Named::On});
    ClientMsgListener::SendMessage(ClientListenerType::ChangeGolds, 25);
    EXPECT_EQ(order, (std::vector<std::string>{"b:25", "a:25"}));
}

TEST(ClientMsgListener, SameHandlerTwiceRunsTwiceAndOneRemovalLeavesOne) {
    Screen s;
    ClientMsgListener::AddListener(ClientListenerType::ChangeDiamond, s.Handler());
    ClientMsgListener::AddListener(ClientListenerType::ChangeDiamond, s.Handler());
    // Two equal entries are kept, giving 2 calls; one removal takes out one of them, so the next
    // message brings the total to 3.
    ClientMsgListener::SendMessage(ClientListenerType::ChangeDiamond, -3);
    EXPECT_EQ(s.calls, 2);
    // A callback built anew from the same object and method counts as the same one.
    ClientMsgListener::RemoveListener(ClientListenerType::ChangeDiamond, EventCallBack<std::any>(&s, &Screen::OnMessage));
    ClientMsgListener::SendMessage(ClientListenerType::ChangeDiamond, -3);
    EXPECT_EQ(s.calls, 3);
    EXPECT_EQ(ClientMsgListener::ListenerCount(ClientListenerType::ChangeDiamond), 1);
}

TEST(ClientMsgListener, RemovingTheLastListenerDropsTheIdAndTheNextRemovalThrows) {
    Screen s;
    ClientMsgListener::AddListener(ClientListenerType::RefreshGift, s.Handler());
    ClientMsgListener::RemoveListener(ClientListenerType::RefreshGift, s.Handler());
    EXPECT_FALSE(ClientMsgListener::HasEntry(ClientListenerType::RefreshGift));
    // With no entry left for the id, a removal throws instead of passing quietly, so code that may
    // remove twice must be ready for it.
    EXPECT_EQ(ThrownText([&] { ClientMsgListener::RemoveListener(ClientListenerType::RefreshGift, s.Handler()); }),
              "移除监听错误：RefreshGift没有时间码");
}

TEST(ClientMsgListener, RemovingAHandlerNeverAddedWhileOthersRemainChangesNothing) {
    Screen s, other;
    ClientMsgListener::AddListener(ClientListenerType::UpgradeRedPoint, s.Handler());
    // The id still has an entry for s, so removing a callback that isn't in it is a silent no-op.
    // The second attempt has the right object but the wrong method, which doesn't match either.
    EXPECT_NO_THROW(ClientMsgListener::RemoveListener(ClientListenerType::UpgradeRedPoint, other.Handler()));
    EXPECT_NO_THROW(ClientMsgListener::RemoveListener(ClientListenerType::UpgradeRedPoint,
                                                      EventCallBack<std::any>(&s, &Screen::OnOther)));
    ClientMsgListener::SendMessage(ClientListenerType::UpgradeRedPoint);
    EXPECT_EQ(s.calls, 1);
    EXPECT_EQ(other.calls, 0);
}

TEST(ClientMsgListener, MixingCallbackTypesThrowsTheExactTexts) {
    Screen s;
    ClientMsgListener::AddListener(ClientListenerType::BannerChange, s.Handler());
    // The list holds std::any callbacks, so adding or removing an int callback is refused before
    // anything changes, and the text names the type that was offered, not the one held.
    EXPECT_EQ(ThrownText([&] {
                  ClientMsgListener::On<int>(ClientListenerType::BannerChange, EventCallBack<int>(&s, &Screen::OnInt));
              }),
              "尝试为事件BannerChange添加不同类型的委托EventCallBack<int>");
    EXPECT_EQ(ClientMsgListener::ListenerCount(ClientListenerType::BannerChange), 1);  // nothing was added
    EXPECT_EQ(ThrownText([&] {
                  ClientMsgListener::Off<int>(ClientListenerType::BannerChange, EventCallBack<int>(&s, &Screen::OnInt));
              }),
              "移除监听错误：尝试为事件BannerChange移除不同的类型的委托，移除的对象为EventCallBack<int>");
    EXPECT_EQ(ClientMsgListener::ListenerCount(ClientListenerType::BannerChange), 1);
}

TEST(ClientMsgListener, SendReachesOnlyListenersOfItsOwnType) {
    Screen s;
    ClientMsgListener::On<int>(ClientListenerType::RefreshTime, EventCallBack<int>(&s, &Screen::OnInt));
    // Sending is more lenient than adding: a type mismatch is dropped without an error, so a wrong
    // Send shows up just as a handler that stays silent.
    ClientMsgListener::SendMessage(ClientListenerType::RefreshTime, 5);  // boxed: nobody of that type
    EXPECT_TRUE(s.got.empty());
    ClientMsgListener::Send<int>(ClientListenerType::RefreshTime, 7);
    ASSERT_EQ(s.got.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(s.got[0]), 7);
}

TEST(ClientMsgListener, SendingToAnIdNobodyHeardDoesNothing) {
    EXPECT_NO_THROW(ClientMsgListener::SendMessage(ClientListenerType::NULL_));
    EXPECT_FALSE(ClientMsgListener::HasEntry(ClientListenerType::NULL_));
    // NULL is a macro and can't name an enumerator, hence the underscore; the reported name goes
    // without it.
    EXPECT_EQ(ClientListenerTypeName(ClientListenerType::NULL_), "NULL");
}

TEST(ClientMsgListener, OnceListenerHearsExactlyOneMessage) {
    Screen s, always;
    ClientMsgListener::AddListener(ClientListenerType::AddAccountExp, always.Handler());
    ClientMsgListener::AddListenerOnce(ClientListenerType::AddAccountExp, s.Handler());
    ClientMsgListener::SendMessage(ClientListenerType::AddAccountExp);
    ClientMsgListener::SendMessage(ClientListenerType::AddAccountExp);
    EXPECT_EQ(s.calls, 1);
    EXPECT_EQ(always.calls, 2);
    // The once-listener was the only one besides `always`: removing it now is a silent no-op.
    ClientMsgListener::RemoveListener(ClientListenerType::AddAccountExp, always.Handler());
    // A once-listener still in the list would keep the entry alive.
    EXPECT_FALSE(ClientMsgListener::HasEntry(ClientListenerType::AddAccountExp));
}

TEST(ClientMsgListener, ChangesDuringADeliveryTakeEffectFromTheNextMessage) {
    struct Adder : ListenerLifetime {
        Screen* late;
        Screen* victim;
        void On(std::any) {
            ClientMsgListener::AddListener(ClientListenerType::ChangeStrength, late->Handler());
            ClientMsgListener::RemoveListener(ClientListenerType::ChangeStrength, victim->Handler());
        }
    };
    Screen late, victim;
    Adder adder;
    adder.late = &late;
    adder.victim = &victim;
    ClientMsgListener::AddListenerOnce(ClientListenerType::ChangeStrength, {&adder, &Adder::On});
    ClientMsgListener::AddListener(ClientListenerType::ChangeStrength, victim.Handler());
    // The delivery runs over the list as it was at the start, [adder, victim]: adder puts late in
    // and takes victim out, yet victim still gets this message. That leaves [late] for the next
    // one. Registering adder for one message keeps it from adding late a second time.
    ClientMsgListener::SendMessage(ClientListenerType::ChangeStrength, true);
    EXPECT_EQ(late.calls, 0);    // added during the delivery
    EXPECT_EQ(victim.calls, 1);  // removed during it, still heard this one
    ClientMsgListener::SendMessage(ClientListenerType::ChangeStrength, true);
    EXPECT_EQ(late.calls, 1);
    EXPECT_EQ(victim.calls, 1);
}

TEST(ClientMsgListener, ListenersNeverOutliveTheirObject) {
    auto screen = std::make_unique<Screen>();
    ClientMsgListener::AddListener(ClientListenerType::UpgradeFund, screen->Handler());
    screen.reset();  // destroyed without removing its listener
    EXPECT_NO_THROW(ClientMsgListener::SendMessage(ClientListenerType::UpgradeFund));
    EXPECT_FALSE(ClientMsgListener::HasEntry(ClientListenerType::UpgradeFund));
}

TEST(ClientMsgListener, ScopedSubscriptionRemovesItselfWithoutThrowing) {
    Screen s;
    {
        Subscription sub = ClientMsgListener::Listen(ClientListenerType::RefreshBag, s.Handler());
        ClientMsgListener::SendMessage(ClientListenerType::RefreshBag);
    }
    ClientMsgListener::SendMessage(ClientListenerType::RefreshBag);
    EXPECT_EQ(s.calls, 1);
    EXPECT_FALSE(ClientMsgListener::HasEntry(ClientListenerType::RefreshBag));

    Subscription outlived = ClientMsgListener::Listen(ClientListenerType::RefreshBag, s.Handler());
    ClientMsgListener::Clear();
    // Clear has already taken the listener away. RemoveListener would throw for an id without an
    // entry, but the handle has to let it pass, since it also removes in its destructor, where an
    // escaping exception would end the program.
    EXPECT_NO_THROW(outlived.Reset());
}

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {
// Has no ListenerLifetime base: being a Component is enough to own a callback.
class ScreenComponent : public bagfire::platform::Component {
public:
    int calls = 0;
    void OnMessage(std::any) { ++calls; }
};
} // namespace

TEST(ClientMsgListener, ComponentListenersStopWithTheirObject) {
    using namespace bagfire::platform;
    auto* screen = GameObject::Create("screen")->AddComponent<ScreenComponent>();
    ClientMsgListener::AddListener(ClientListenerType::ChangeGolds, {screen, &ScreenComponent::OnMessage});
    ClientMsgListener::SendMessage(ClientListenerType::ChangeGolds, 1);
    EXPECT_EQ(screen->calls, 1);
    Object::Destroy(screen->gameObject());
    Engine::Step();
    EXPECT_NO_THROW(ClientMsgListener::SendMessage(ClientListenerType::ChangeGolds, 1));
    EXPECT_FALSE(ClientMsgListener::HasEntry(ClientListenerType::ChangeGolds));
}
