/*
 * Runs the cycle of a train order: offers are drawn and stored, one is accepted and handed to the
 * train, deliveries are counted, and a countdown leads to the next offers. Drawing is lazy:
 * WaitNewOrder only deletes the stored set, and the next GetOrderGroup call draws and saves
 * another. The accepted order and the line flags belong together, so AcceptOrder sets the flags
 * and WaitNewOrder clears both. NewOrderReady marks the end of the wait.
 */
#include "economy/order_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "world/factory/line_end_station.h"
#include "world/factory/map_manager.h"
#include "world/factory/processing_area.h"

void OrderManager::OnSingletonInit() {
    // Until SetUp runs, _train is empty, so accepting an order sets CurOrder and the flags but
    // starts no train.
    Invoke([this] { SetUp(); }, 1.0f);
}

void OrderManager::SetUp() {
    // OrderTrain is a plain interface and not a component type, so the search goes over the
    // components and takes the first that also implements it.
    for (eng::Component* c : engine().FindObjectsOfType<eng::Component>(true))
        if (dynamic_cast<OrderTrain*>(c)) {
            _train = eng::Handle<eng::Component>(c);
            break;
        }
    // An order accepted within the first second is dropped with the rest; its train goes back too.
    if (CurOrder.OrderType != OrderType::None)
        if (OrderTrain* train = Train()) train->Reset();
    ClearOrderLines();
    GameDataManager& store = GameEntry::GameData();
    if (store.HasKey(ORDERGROUP)) store.DeleteKey(ORDERGROUP);
    CurOrder = Order();
    NextOrderCd = 0;
    GameEntry::Event().Send<EventID::NewOrderReady>();
}

OrderTrain* OrderManager::Train() const {
    // Casts across from the component to the interface. A null component gives null, so callers
    // need a single test.
    return dynamic_cast<OrderTrain*>(_train.Get());
}

namespace {
// The saved offers are untrusted: an order of an unknown kind is dropped, a line of unknown chips too, and
// counts are held to 0..ChipsNum.
OrderGroup Checked(OrderGroup group) {
    // The kinds come from JSON as numbers and may match no enumerator, so they are compared as
    // integers.
    std::erase_if(group.Orders, [](const Order& o) {
        return int(o.OrderType) < int(OrderType::Money) || int(o.OrderType) > int(OrderType::Box);
    });
    for (Order& order : group.Orders) {
        std::erase_if(order.OrderDatas, [](const OrderData& line) {
            return int(line.ChipsType) < int(ChipsType::Line1) || int(line.ChipsType) > int(ChipsType::Line7);
        });
        for (OrderData& line : order.OrderDatas) {
            // Must come before the clamp, whose upper bound may not lie below its lower one. A
            // saved ChipsNum of -5 with 3 delivered becomes 0 and 0.
            line.ChipsNum = std::max(0, line.ChipsNum);
            line.CompleteNum = std::clamp(line.CompleteNum, 0, line.ChipsNum);
        }
        // NaN compares false with 0, so the sign test alone would let it through.
        if (!std::isfinite(order.Reward) || order.Reward < 0) order.Reward = 0;
    }
    return group;
}
}  // namespace

OrderGroup OrderManager::GetOrderGroup() const {
    GameDataManager& store = GameEntry::GameData();
    // The corrections apply to the returned copy; the stored text stays as it was and is checked
    // again on the next read.
    if (store.HasKey(ORDERGROUP)) return Checked(store.GetObject<OrderGroup>(ORDERGROUP, OrderGroup{}));
    OrderGroup group;
    group.Orders.emplace_back(OrderType::Money);
    group.Orders.emplace_back(OrderType::Diamond);
    group.Orders.emplace_back(OrderType::Box);
    store.SetObject(ORDERGROUP, group);
    return group;
}

std::optional<Order> OrderManager::GetOrder(OrderType type) const {
    // The loop binds to a member of the returned group, which keeps that temporary alive until the
    // loop ends. The match is copied out before then. With nothing saved, this call also draws and
    // stores the offers.
    for (Order& order : GetOrderGroup().Orders)
        if (order.OrderType == type) return order;
    return std::nullopt;
}

void OrderManager::AcceptOrder(const Order& order) {
    CurOrder = order;
    for (const OrderData& line : CurOrder.OrderDatas) {
        // Chips count from 1 and flags from 0: Line3 sets flag 2.
        const int index = int(line.ChipsType) - 1;
        if (index >= 0 && index < kLineCount) SetOrderLine(index, true);
    }
    // The train receives the manager's own CurOrder by reference, not the caller's order.
    if (OrderTrain* train = Train()) train->Init(CurOrder);
}

void OrderManager::AddOrder(ChipsType type, int num) {
    // Surplus chips are dropped: with 90 asked and 85 delivered, adding 10 gives 90. The progress
    // event goes out even when no line matches.
    for (OrderData& line : CurOrder.OrderDatas)
        if (line.ChipsType == type) line.CompleteNum = std::min(line.ChipsNum, line.CompleteNum + num);
    GameEntry::Event().Send<EventID::RefreshOrderProgress>();
}

void OrderManager::WaitNewOrder() {
    ClearOrderLines();
    GameEntry::GameData().DeleteKey(ORDERGROUP);
    CurOrder = Order();
    // Set before the routine starts, because CountDown loops only while this is above 0.
    NextOrderCd = kWaitSeconds;
    // A countdown left running would write NextOrderCd alongside the new one and announce the
    // offers a second time.
    if (_cdTweener.IsRunning()) StopRoutine(_cdTweener);
    _cdTweener = StartRoutine(CountDown());
}

void OrderManager::ResetTrain(bool isImmediately) {
    if (OrderTrain* train = Train()) {
        if (isImmediately) {
            train->Reset();
        } else {
            // The callback holds a handle instead of the train pointer, and looks the train up
            // again on arrival. If it yields nothing by then, the reset is skipped.
            eng::Handle<eng::Component> handle = _train;
            train->Exit([handle] {
                if (auto* t = dynamic_cast<OrderTrain*>(handle.Get())) t->Reset();
            });
        }
    }
    // Runs at once in both cases, so the countdown does not wait for a departing train to arrive.
    WaitNewOrder();
}

void OrderManager::NewOrderImmediately() {
    // Killing the countdown with completion: it lands on 0 and announces the offers once.
    if (!_cdTweener.IsRunning()) return;
    // A stopped routine never reaches its closing lines, so the zero and the event are supplied
    // here.
    StopRoutine(_cdTweener);
    NextOrderCd = 0;
    GameEntry::Event().Send<EventID::NewOrderReady>();
}

bool OrderManager::IsOrderLine(int lineIndex) const {
    return lineIndex >= 0 && lineIndex < kLineCount && _orderLines[size_t(lineIndex)];
}

void OrderManager::ClearOrderLines() {
    for (int i = 0; i < kLineCount; ++i) SetOrderLine(i, false);
}

// The flag lives on the processing area's station, where the forklifts look; the manager keeps its own copy
// for a map that has none.
void OrderManager::SetOrderLine(int lineIndex, bool on) {
    _orderLines[size_t(lineIndex)] = on;
    MapManager* map = MapManager::Existing();
    auto* area = map ? dynamic_cast<Building_加工区*>(map->GetBuilding(BuildingID::加工区)) : nullptr;
    // The area's station list may be shorter than kLineCount; the manager's own flag is already
    // stored by then.
    if (!area || size_t(lineIndex) >= area->EqcompontCreatline_List.size()) return;
    if (EqCompontent_传送带* station = area->EqcompontCreatline_List[size_t(lineIndex)].Get())
        station->IsOrderLine = on;
}

eng::Routine OrderManager::CountDown() {
    // A linear count from 120 to 0 over 120 s of game time, in whole numbers.
    const double start = engine().time().time();
    while (NextOrderCd > 0) {
        co_await eng::NextFrame();
        const double elapsed = engine().time().time() - start;
        // Worked out from the start time each frame, so rounding does not build up: 30.4 s elapsed
        // gives 120 - 30 = 90. A long frame past the end is held at 0.
        NextOrderCd = std::max(0, kWaitSeconds - int(std::floor(elapsed)));
    }
    GameEntry::Event().Send<EventID::NewOrderReady>();
}
