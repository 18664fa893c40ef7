// The canvas levels panels open on, bottom to top. The head-up display and the tutorial mask use Common, the
// tutorial finger Top, every other panel PopUp; Background is not used.
#pragma once

enum class UILevel : int { Background = 0, Common = 1, PopUp = 2, Top = 3 };
