// The kind of a currency reward, the first value of AddDiaOrMonVfx's payload.
#pragma once

enum class CurrencyType : int { Diamond = 1, Money = 2, ResearchPoint = 3 };
