#!/usr/bin/env python3
"""A first-hour player for Crispworks: plays the headless game through the driver the way a sensible player would.

Usage (from the source tree, after a Release build):
    python3 tools/bot.py [--minutes 60] [--exe build/release/crispworks] [--timescale 3] [--quiet]

It finishes the first tutorial (`guide complete 0`) in a first launch and plays a second launch on that store; every ten game seconds looks at the wallet and buys,
with taps a finger could make: the next production line, a forklift or a field car, a field, or the upgrade
row that raises income most per coin (the skill's relative gain over its price, read from the tables). It takes
no offers: a money page that opens is closed. At the end it prints the income per minute at minutes 5, 15, 30
and 60 (averaged over the two minutes before) and when each line was bought; --json prints the same as JSON.

Standard library only. Exit status 1 when the game cannot be driven (the build is missing, a tap fails
everywhere).
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data", "JsonData")

PROCESS = "Map/Building_加工区/"
LINE_WIDGET = PROCESS + "LineBuyMarker/ModelUi_CreatNewCreatLine/QiPaoUnlock/Button_Upgreade"
FORKLIFT_WIDGET = PROCESS + "Equipments_叉车处/EqCompontent_叉车处/ModelUI_CreatNewCar/Bubble/Button_Upgreade"
CAR_WIDGET = "Map/Building_办公室/ModelUI_CreatNewCar/Bubble/Button_Upgreade"
FIELD_WIDGET = "Map/Building_%s/BuyField/ModelUi_CreatNewCreatLine/QiPaoUnlock/Button_Upgreade"

# Where each equipment's panel is opened (the object a player taps) and its skills in row order.
EQUIPMENT_OBJECTS = {
    "土豆田设施": "Equipment_土豆田", "玉米田设施": "Equipment_玉米田", "小麦田设施": "Equipment_小麦田",
    "办公室设施": "Equipment_办公室", "土豆清洗装置": "Equipment_土豆清洗装置", "玉米清洗装置": "Equipment_玉米清洗装置",
    "大麦碾粉装置": "Equipment_大麦碾粉装置", "刮皮机器": "Equipment_刮皮机器", "叉车处": "Equipments_叉车处",
}
for _n in range(7):
    EQUIPMENT_OBJECTS["流水线%d" % _n] = "Equipments_传送带_%d" % _n

# The panel's rows: the first upgrade button's centre and the row pitch, in screen pixels (540 x 960).
ROW_X, ROW_Y, ROW_PITCH, ROWS_VISIBLE = 430, 523, 112, 4
ROW_Y_SCROLLED = 882  # the last row's button once the list is scrolled to its end


class Game:
    def __init__(self, exe, save, clock):
        self.proc = subprocess.Popen([exe, "--headless", "--save", save, "--clock", clock, "--script", "-"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     text=True, encoding="utf-8", bufsize=1)

    def __call__(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise RuntimeError("the game ended at: " + line)
        return answer.rstrip("\n")

    def state(self):
        return json.loads(self("state"))

    def close(self):
        try:
            self("quit")
        except (RuntimeError, BrokenPipeError):
            pass
        self.proc.wait(timeout=30)


def load_table(name):
    with open(os.path.join(DATA, name + ".json"), encoding="utf-8") as f:
        return {r["ID"]: r for r in json.load(f)}


class Bot:
    def __init__(self, game, timescale, log):
        self.game = game
        self.timescale = timescale
        self.log = log
        self.skills = load_table("EquipSkill")
        self.equipment = load_table("Equipment")
        self.buildings = load_table("Building")
        self.spent = 0.0
        self.start_money = None
        self.per_minute = {}  # minute -> coins earned during that minute
        self.lines_bought = []  # (game minute, line number)
        self.purchases = []
        self.unreachable = {}  # object -> game time until which it is not tried again
        self.state = None
        self.has_buy = any(u.startswith("buy ") for u in json.loads(game("help")))

    # --- the driver ---------------------------------------------------------------------------------------------

    def refresh(self):
        self.state = self.game.state()
        return self.state

    def money(self):
        return self.state["wallet"]["money"]

    def minutes(self):
        return self.state["time"] / 60.0

    def earned(self):
        """Coins the game has credited since the start: the wallet plus what the bot spent."""
        return self.money() + self.spent - self.start_money

    def advance_game(self, seconds):
        self.game("advance %g" % (seconds / self.timescale))
        self.refresh()

    def close_offer_pages(self):
        panels = self.game("panels")
        for page in ("Page_Ad_NoMoney", "Page_Ad_NoDiamond"):
            if page in panels:
                self.game("tap-ui %s/Button_Close" % page)
                self.game("advance 0.6")

    def follow_guides(self):
        """A later guide (the order guide after line 2) points somewhere: tap where it points, as a player
        would, and close the panel it leads into. Guides stop and restore the time scale: set ours again."""
        followed = False
        for _ in range(200):
            f = json.loads(self.game("finger"))
            if f.get("at", "none") == "none":
                break
            followed = True
            self.game("tap-world %d %d" % (int(f["x"]), int(f["y"])))
            self.game("advance 0.5")
        if followed:
            if "UIOrder" in self.game("panels"):
                self.game("tap-ui UIOrder/btnClose")
                self.game("advance 1")
            self.game("timescale %g" % self.timescale)
            self.refresh()

    def active(self, path):
        found = json.loads(self.game("find " + path))
        return found.get("exists") and found.get("active")

    def press(self, widget, buy_args):
        """Presses a purchase widget: through the driver's `buy` (the widget's own button, wherever the camera
        looks) when the game has it, else by a tap on the widget."""
        if self.has_buy:
            return self.game("buy " + buy_args).startswith("ok")
        return self.tap_object(widget)

    def reachable(self, path):
        return self.unreachable.get(path, -1) <= self.state["time"]

    def camera(self):
        p = json.loads(self.game("find MainCamera"))["position"]
        return p[0], p[2]

    def world(self, path):
        found = json.loads(self.game("find " + path))
        return (found["position"][0], found["position"][2]) if found.get("exists") else None

    def drag(self, dx, dy):
        self.game("drag 270 480 %d %d 20" % (270 + dx, 480 + dy))
        self.game("advance 0.3")

    def calibrate(self):
        """Learns how a drag moves the camera over the ground, and where it stands looking at line 1."""
        self.home = self.camera()
        self.home_target = self.world(PROCESS + "Lines/Equipments_传送带_0") or (0.0, 0.0)
        axes = []
        for dx, dy in ((200, 0), (0, 200)):
            before = self.camera()
            self.drag(dx, dy)
            after = self.camera()
            axes.append(((after[0] - before[0]) / 200.0, (after[1] - before[1]) / 200.0))
            self.drag(-dx, -dy)
        (a, c), (b, d) = axes  # camera move = a*dx + b*dy (x), c*dx + d*dy (z)
        det = a * d - b * c
        self.pan = (a, b, c, d, det) if abs(det) > 1e-9 else None

    def look_at(self, path):
        """Drags the map until the camera stands over the object as it stands over line 1 at launch."""
        target = self.world(path)
        if not target or not self.pan:
            return
        a, b, c, d, det = self.pan
        want = (self.home[0] + target[0] - self.home_target[0], self.home[1] + target[1] - self.home_target[1])
        for _ in range(4):
            cam = self.camera()
            ex, ez = want[0] - cam[0], want[1] - cam[1]
            if abs(ex) + abs(ez) < 2:
                return
            dx, dy = (d * ex - b * ez) / det, (-c * ex + a * ez) / det
            scale = min(1.0, 250.0 / max(1.0, abs(dx), abs(dy)))
            self.drag(int(dx * scale), int(dy * scale))

    def tap_object(self, path):
        """Taps a scene object, panning the map to it when it is off the screen; False when it cannot be reached."""
        if self.unreachable.get(path, -1) > self.state["time"]:
            return False
        for attempt in range(3):
            answer = self.game("tap-world " + path)
            if answer.startswith("ok"):
                return True
            if "off screen" not in answer:
                break
            self.look_at(path)
        self.unreachable[path] = self.state["time"] + 120
        return False

    # --- what can be bought -----------------------------------------------------------------------------------

    def skill_price(self, skill_id, level):
        prices = self.skills[skill_id]["Price"]
        return prices[level] if 0 < level < len(prices) and prices[level] > 0 else None

    def skill_gain(self, skill_id, level):
        """The skill's relative rise from this level to the next (a shorter interval counts as a rise)."""
        values = self.skills[skill_id]["Value"]
        if level + 1 >= len(values):
            return 0.0
        now, nxt = values[level], values[level + 1]
        if now <= 0 or nxt <= 0:
            return 1.0 if nxt > now else 0.0
        return max(nxt / now, now / nxt) - 1.0

    def value(self, skill_id):
        return self.skills[skill_id]["Value"][self.state["skills"].get(skill_id, 1)]

    def served_lines(self):
        """Lines a forklift visits: forklifts take the first free station that holds a box, in line order."""
        lines = self.state["lines"]["CurCreatLineNum"] + 1
        return min(lines, int(self.value("加工区运输车数量")))

    def line_shares(self):
        """Each built line's share of the sales: a trip sells the forklift's capacity at the line's price."""
        served = self.served_lines()
        prices = [self.value("产品%d价格" % (k + 1)) for k in range(served)]
        total = sum(prices) or 1.0
        return [p / total for p in prices]

    def starving(self, line):
        """A line whose station holds less than a forklift load: its supply, not the sale, limits it."""
        stock = self.state["stocks"].get("EqCompontent_传送带_%d" % line, 0)
        return stock < self.value("叉车容量")

    def income_rate(self):
        """Coins a minute over the last two minutes (sales come in lumps, one per forklift trip)."""
        if len(self.samples) < 2:
            return 60.0
        t1, e1 = self.samples[-1]
        t0 = max(self.samples[0][0], t1 - 120)
        return max(1.0, (e1 - self.earned_at(t0)) * 60 / max(1.0, t1 - t0))

    def upgrade_gain(self, skill_id, level):
        """Estimated coins a minute the next level adds."""
        rise = self.skill_gain(skill_id, level)
        income = self.income_rate()
        shares = self.line_shares()
        if skill_id.startswith("产品"):
            k = int(skill_id[2]) - 1
            return income * rise * (shares[k] if k < len(shares) else 0.0)
        if skill_id in ("叉车容量", "叉车速度"):
            return income * rise
        # Production matters where a served line's station runs dry: inside the line when its slicer has its
        # batch, else in the shared supply (fields, cars, washers, peeler) that feeds the slicers.
        if skill_id.startswith("流水线"):
            k = int(skill_id[3])
            inside = k < len(shares) and self.starving(k) and not self.short_of_crops(k)
            return income * rise * (0.3 * shares[k] if inside else 0.01)
        return income * rise * (0.3 * self.supply_share() + 0.01)

    def short_of_crops(self, line):
        """The line's slicer waits for its batch: the crops, not the line, hold it up."""
        stock = self.state["stocks"].get("EqCompontent_切片机_%d" % line, 0)
        return stock < self.value("流水线%d切片机容量" % line)

    def supply_share(self):
        """The share of the sales held up by the shared crop supply."""
        shares = self.line_shares()
        return sum(shares[k] for k in range(len(shares)) if self.starving(k) and self.short_of_crops(k))

    def upgrade_candidates(self):
        """(gain per coin, price, equipment, panel object, row, skill) for every upgrade row, best first."""
        levels = self.state["skills"]
        built = self.state["lines"]["CurCreatLineNum"]
        owned_fields = {b for b, lv in self.state["buildings"].items() if lv > 0}
        out = []
        for equip_id, obj in EQUIPMENT_OBJECTS.items():
            equip = self.equipment.get(equip_id)
            if not equip or self.unreachable.get(obj, -1) > self.state["time"]:
                continue
            if equip_id.startswith("流水线") and int(equip_id[3:]) > built:
                continue
            if equip["BelongBuild"] in ("土豆田", "玉米田", "小麦田") and equip["BelongBuild"] not in owned_fields:
                continue
            for row, skill_id in enumerate(equip["EquipSkillList"]):
                level = levels.get(skill_id, 0)
                price = self.skill_price(skill_id, level)
                if price is None or skill_id.endswith("运输车数量"):
                    continue  # counts are bought with the map's car widgets
                gain = self.upgrade_gain(skill_id, level)
                if gain > 0:
                    out.append((gain / price, price, equip_id, obj, row, skill_id))
        out.sort(key=lambda c: -c[0])
        return out

    def buy_line(self):
        built = self.state["lines"]["CurCreatLineNum"]
        nxt = self.equipment.get("流水线%d" % (built + 1))
        if not nxt or self.money() < nxt["UnlockPrice"] or not self.active(LINE_WIDGET):
            return False
        if not self.press(LINE_WIDGET, "line"):
            return False
        self.game("advance 0.5")
        self.refresh()
        self.close_offer_pages()
        if self.state["lines"]["CurCreatLineNum"] > built:
            self.lines_bought.append((self.minutes(), built + 2))
            self.note("line %d" % (built + 2), nxt["UnlockPrice"])
            return True
        self.unreachable[LINE_WIDGET] = self.state["time"] + 300
        return False

    def buy_car(self, widget, skill_id, buy_args):
        level = self.state["skills"].get(skill_id, 0)
        price = self.skill_price(skill_id, level)
        if price is None or self.money() < price or not self.active(widget):
            return False
        if not self.press(widget, buy_args):
            return False
        self.game("advance 0.5")
        self.refresh()
        self.close_offer_pages()
        if self.state["skills"].get(skill_id, 0) > level:
            self.note(skill_id + " %d" % (level + 1), price)
            return True
        self.unreachable[widget] = self.state["time"] + 300  # something covers it; try others first
        return False

    def buy_field(self):
        for field in ("玉米田", "小麦田"):
            if self.state["buildings"].get(field, 0) > 0:
                continue
            widget = FIELD_WIDGET % field
            price = self.buildings[field]["UnlockPrice"]
            # Fields cost diamonds; a player without them waits (offers are never taken).
            if self.state["wallet"]["diamond"] < price or not self.active(widget):
                continue
            if self.press(widget, "field " + field):
                self.game("advance 0.5")
                self.refresh()
                self.close_offer_pages()
                if self.state["buildings"].get(field, 0) > 0:
                    self.note("field " + field, price)
                    return True
        return False

    def buy_upgrade(self):
        for score, price, equip_id, obj, row, skill_id in self.upgrade_candidates()[:1]:
            if price > self.money():
                return False
            level = self.state["skills"].get(skill_id, 0)
            if not self.tap_object(obj):
                return False
            self.game("advance 3")  # the camera glides and the panel opens
            if "Page_Levelup" not in self.game("panels"):
                self.unreachable[obj] = self.state["time"] + 60
                return False
            y = ROW_Y + ROW_PITCH * row
            rows = len(self.equipment[equip_id]["EquipSkillList"])
            if row >= ROWS_VISIBLE:
                # Scroll the list to its end: the last row's button then sits at ROW_Y_SCROLLED.
                self.game("drag 270 880 270 300 30")
                self.game("advance 1")
                y = ROW_Y_SCROLLED - ROW_PITCH * (rows - 1 - row)
            self.game("tap-world %d %d" % (ROW_X, y))
            self.game("advance 0.3")
            self.game("tap-ui Page_Levelup/Button_Close")
            self.game("advance 1")
            self.refresh()
            self.close_offer_pages()
            if self.state["skills"].get(skill_id, 0) > level:
                self.note(skill_id + " %d" % (level + 1), price)
                return True
            self.unreachable[obj] = self.state["time"] + 60  # the row did not take the tap; try others first
        return False

    def note(self, what, price):
        self.spent += price
        self.purchases.append((self.minutes(), what, price))
        if self.log:
            print("  %5.1f min  bought %-22s for %s" % (self.minutes(), what, price), file=sys.stderr)

    # --- playing ----------------------------------------------------------------------------------------------

    def play(self, minutes):
        self.game("advance 4")  # the loading page closes
        self.game("guide complete 0")
        self.game("advance 1")
        self.game("timescale %g" % self.timescale)
        self.refresh()
        self.close_offer_pages()
        self.calibrate()
        self.refresh()
        self.start_money = self.money()
        self.samples = [(self.state["time"], 0.0)]
        while self.state["time"] < minutes * 60:
            self.advance_game(10)
            self.follow_guides()
            self.samples.append((self.state["time"], self.earned()))
            for _ in range(6):  # a few purchases per look, best first
                if not self.buy_best():
                    break
            self.samples.append((self.state["time"], self.earned()))

    def buy_best(self):
        """Lines and forklifts when they pay, fields when the diamonds are there, else the best upgrade row."""
        income = self.income_rate()
        built = self.state["lines"]["CurCreatLineNum"]
        shares = self.line_shares()
        forklifts = int(self.value("加工区运输车数量"))
        choices = []
        nxt = self.equipment.get("流水线%d" % (built + 1))
        if nxt and self.reachable(LINE_WIDGET):
            # A new line sells at four times the last price once a forklift serves it.
            new_price = self.skills["产品%d价格" % (built + 2)]["Value"][1]
            last_price = self.value("产品%d价格" % (built + 1))
            gain = income * (shares[-1] if shares else 1.0) * new_price / max(1.0, last_price)
            extra = 0 if forklifts > built + 1 else (self.skill_price("加工区运输车数量", forklifts) or 0)
            choices.append((gain / (nxt["UnlockPrice"] + extra), nxt["UnlockPrice"], self.buy_line))
        fl_price = self.skill_price("加工区运输车数量", forklifts)
        if fl_price and self.reachable(FORKLIFT_WIDGET):
            if forklifts > built:
                gain = income * 0.05  # a spare one only helps while another is away
            else:
                # It will serve the first line no forklift serves now.
                served = [self.value("产品%d价格" % (k + 1)) for k in range(forklifts)]
                gain = income * self.value("产品%d价格" % (forklifts + 1)) / max(1.0, sum(served))
            choices.append((gain / fl_price, fl_price, lambda: self.buy_car(FORKLIFT_WIDGET, "加工区运输车数量", "forklift")))
        car_level = self.state["skills"].get("土豆田运输车数量", 1)
        car_price = self.skill_price("土豆田运输车数量", car_level)
        if car_price and self.reachable(CAR_WIDGET):
            gain = income * (0.5 * self.supply_share() + 0.01) / car_level
            choices.append((gain / car_price, car_price, lambda: self.buy_car(CAR_WIDGET, "土豆田运输车数量", "car")))
        ups = self.upgrade_candidates()
        if ups:
            choices.append((ups[0][0], ups[0][1], self.buy_upgrade))
        choices.sort(key=lambda c: -c[0])
        # New lines, and a forklift for each line, come first whenever they can be paid: they multiply the sales.
        if self.buy_field() or self.buy_line():
            return True
        if forklifts <= built and self.buy_car(FORKLIFT_WIDGET, "加工区运输车数量", "forklift"):
            return True
        saving = None  # the best buy that is too dear yet
        for score, price, buy in choices:
            # A much better buy out of reach is saved for; one nearly as good may be bought meanwhile.
            if saving is not None and score < 0.5 * saving:
                break
            if price > self.money():
                saving = score if saving is None else saving
                continue
            if buy():
                return True
        return False

    def earned_at(self, seconds):
        """Earnings by a game time, read between the samples around it."""
        prev = self.samples[0]
        for t, e in self.samples:
            if t >= seconds:
                if t == prev[0]:
                    return e
                return prev[1] + (e - prev[1]) * (seconds - prev[0]) / (t - prev[0])
            prev = (t, e)
        return prev[1]

    def income(self, minute):
        """Coins a minute, averaged over the two minutes before `minute` (sales come in lumps)."""
        start = max(0, minute - 2)
        return (self.earned_at(minute * 60) - self.earned_at(start * 60)) / max(1, minute - start)

    def report(self):
        last = int(self.samples[-1][0] // 60)
        self.per_minute = {m: self.income(m) for m in range(1, last + 1)}
        return {
            "incomePerMinute": {str(m): round(self.per_minute[m]) for m in (5, 15, 30, 60) if m in self.per_minute},
            "curve": {str(m): round(v) for m, v in sorted(self.per_minute.items())},
            "linesBought": [{"minute": round(t, 1), "line": n} for t, n in self.lines_bought],
            "purchases": len(self.purchases),
            "money": round(self.money()),
        }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--exe", default=os.path.join(ROOT, "build", "release", "crispworks"))
    parser.add_argument("--minutes", type=float, default=60)
    parser.add_argument("--timescale", type=float, default=3)
    parser.add_argument("--save", default="", help="the store to play on (default: a new one in a temporary folder)")
    parser.add_argument("--clock", default="2026-12-27T10:00:00")
    parser.add_argument("--json", action="store_true", help="print the report as JSON")
    parser.add_argument("--quiet", action="store_true", help="no progress on stderr")
    args = parser.parse_args()
    if not os.path.exists(args.exe):
        print("bot.py: no game at %s (build it first)" % args.exe, file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as tmp:
        save = args.save or os.path.join(tmp, "prefs.db")
        # The first tutorial is finished in a first launch; the game then starts from that store as a player's
        # second launch does, with the map's purchase widgets up.
        first = Game(args.exe, save, args.clock)
        first("advance 4")
        first("guide complete 0")
        first("advance 1")
        first.close()
        game = Game(args.exe, save, args.clock)
        bot = Bot(game, args.timescale, not args.quiet)
        try:
            bot.play(args.minutes)
            report = bot.report()
        finally:
            game.close()
    if args.json:
        print(json.dumps(report, ensure_ascii=False, indent=2))
    else:
        for m, v in report["incomePerMinute"].items():
            print("minute %2s: %8s coins/min" % (m, v))
        for line in report["linesBought"]:
            print("line %d bought at minute %.1f" % (line["line"], line["minute"]))
        print("%d purchases, %s coins left" % (report["purchases"], report["money"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
