// The train orders: three offers saved under "OrderGroup" (read back fresh on every ask), the accepted order
// CurOrder, and the 120-second wait for new offers. At every start the offers and any running order are
// dropped. The order train is found in the scene one second after start; the line-end stations whose boxes go
// to the train (IsOrderLine) are flagged here, one flag per production line.
#pragma once

#include <array>
#include <optional>

#include "economy/order.h"
#include "economy/order_group.h"
#include "economy/order_train.h"
#include "engine/routine/routine.h"
#include "engine/scene/object.h"
#include "framework/game_behaviour.h"
#include "framework/singleton.h"

class OrderManager : public GameBehaviour, public MonoSingleton<OrderManager> {
  public:
    static constexpr const char* kObjectName = "OrderManager";
    static constexpr const char* ORDERGROUP = "OrderGroup";
    // Kept for the record's sake: the accepted order is never saved.
    static constexpr const char* ORDER = "CurOrder";
    static constexpr int kLineCount = 7;
    static constexpr int kWaitSeconds = 120;

    void OnSingletonInit() override;

    Order CurOrder;
    int NextOrderCd = 0;
    // The order train, found one second after start; nullptr before, or when the scene has none.
    OrderTrain* Train() const;

    // The current offers: read from "OrderGroup", or drawn (money, diamond, chest) and saved when none is.
    OrderGroup GetOrderGroup() const;
    // The first order of that kind in a fresh copy of the offers; nothing when there is none.
    std::optional<Order> GetOrder(OrderType type) const;

    void AcceptOrder(const Order& order);
    void AddOrder(ChipsType type, int num);
    void AddOrder(int type, int num) { AddOrder(ChipsType(type), num); }
    bool IsReady2Complete() const { return CurOrder.Progress() >= 1; }
    // Ends the order or offer set and starts the 120-second countdown to new offers.
    void WaitNewOrder();
    // true: the train is reset at once; false: it drives away and is reset on arrival. Then WaitNewOrder.
    void ResetTrain(bool isImmediately);
    // Ends the countdown now: NextOrderCd 0 and NewOrderReady.
    void NewOrderImmediately();

    // Whether the station of production line `lineIndex` (0..6) carries boxes to the train.
    bool IsOrderLine(int lineIndex) const;
    bool CountdownRunning() const { return _cdTweener.IsRunning(); }

  private:
    void SetUp();
    void ClearOrderLines();
    void SetOrderLine(int lineIndex, bool on);
    eng::Routine CountDown();

    eng::Handle<eng::Component> _train;
    std::array<bool, kLineCount> _orderLines{};
    eng::RoutineHandle _cdTweener;
};
