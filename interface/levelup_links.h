// What the upgrade rows ask of the forklifts, which are built on top of the vehicles: they define it once
// they exist. Without a definition the next forklift bought drives out as any other.
#pragma once

namespace eng {
class GameObject;
}

// The forklift on that object leaves its home as the newly bought one (IsFristOut = true).
[[gnu::weak]] void SetCarFristOut(eng::GameObject* car);
