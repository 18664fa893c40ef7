// The kind of a train order; None is the empty order (no order accepted).
#pragma once

enum class OrderType : int { None = 0, Money = 1, Diamond = 2, Box = 3 };
