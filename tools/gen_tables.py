#!/usr/bin/env python3
"""Generate Crispworks' read-only data folder: data/Configs/*.json and data/JsonData/<Table>.json.

Usage (from anywhere):
    python3 tools/gen_tables.py            write every file, then run the self-check on what was written
    python3 tools/gen_tables.py --check    write nothing; fail when a file on disk differs from the generated text
    python3 tools/gen_tables.py --keys     print every localisation key the tables reference, one per line

Standard library only. The output is deterministic: no randomness, keys in the records' field order, 2-space indent,
UTF-8 without ASCII escaping, one trailing newline. Localization.json is NOT written here (another owner).

The tables follow the game's record field lists.
Balance knobs are the constants in the "Balance" section; docs/DATA.md explains the curves.
"""

import argparse
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")
INT32_MAX = 2147483647

# ----------------------------------------------------------------------------------------------------------------------
# Enumerations (record IDs are the member names)
# ----------------------------------------------------------------------------------------------------------------------

BUILDING_IDS = ["土豆田", "小麦田", "玉米田", "办公室", "加工区"]  # BuildingID 10001..10005

EQUIPMENT_IDS = (["土豆田设施", "小麦田设施", "玉米田设施", "办公室设施"]
                 + ["流水线%d" % n for n in range(7)]
                 + ["土豆清洗装置", "大麦碾粉装置", "玉米清洗装置", "刮皮机器", "叉车处"])  # EquipmentID 30001..30016

LINE_SUFFIXES = ["切片机容量", "油炸台容量", "煤气罐效率", "打包数量", "打包效率", "站台容量"]
FIELD_CROPS = [("土豆田", "土豆"), ("玉米田", "玉米"), ("小麦田", "小麦")]  # EquipSkillID order: potato, corn, wheat


def equip_skill_ids():
    ids = []
    for field, crop in FIELD_CROPS:
        ids += ["挖%s车效率" % crop, "挖%s车容量" % crop, "%s运输车数量" % field, "%s运输车速度" % field]
    for n in range(7):
        ids += ["流水线%d%s" % (n, s) for s in LINE_SUFFIXES]
    ids += ["加工区运输车数量", "叉车速度", "叉车容量", "土豆清洗装置效率", "玉米清洗装置效率", "大麦碾粉装置效率",
            "刮皮机器效率"]
    ids += ["产品%d价格" % k for k in range(1, 8)]
    return ids


EQUIP_SKILL_IDS = equip_skill_ids()  # EquipSkillID 20001..20068

RESEARCH_IDS = (["流水线%d收益" % k for k in range(1, 8)]
                + ["运输车速度", "叉车速度", "叉车装货速度", "研究花费", "freecash奖励", "卡车加速时间", "叉车加速时间",
                   "双倍收益时间", "图鉴收益"])  # ResearchID 1..16

ALBUM_IDS = ["Chip%d_%d" % (k, n) for k in range(1, 8) for n in range(1, 11)]  # AlbumID 10001..10070
DAILY_IDS = ["daily_%d" % d for d in range(1, 8)]
ONLINE_IDS = ["online_%d" % d for d in range(1, 5)]
STAFF_IDS = ["staff_%d" % i for i in range(1, 13)]
TASK_IDS = ["task_%d" % i for i in range(1, 151)]
TASK_ACTIVITY_IDS = ["任务活动%d" % k for k in range(1, 11)]

FLAVORING_IDS = [
    "食用盐", "蒜粉", "黑胡椒粉", "醋粉", "苹果醋粉", "海盐粉", "烧烤粉", "烟熏味粉", "甜辣酱粉", "意大利香料粉",
    "复合调味料粉", "特制香料粉", "老湾调味料", "红糖粉", "甜味剂粉", "黑椒粉", "牛排粉", "花菜粉", "香料粉",
    "岛屿风味粉", "洋葱粉", "辣椒粉", "柠檬粉", "辣椒籽", "番茄汁", "芝士粉", "薄荷粉", "脱水马铃薯粉", "柠檬皮粉",
    "切达奶酪粉", "青柠粉", "海苔粉", "海藻粉", "蔬菜粉", "黄油", "鸡肉粉", "大葱粉", "紫薯", "肉桂粉",
    "墨西哥辣椒粉", "柠檬草粉", "酸奶", "植物油粉", "蜂蜜粉", "巴沙米克醋粉", "橄榄油粉", "蟹腿肉粉", "黄芥末",
    "莳萝粉", "泡菜粉", "小龙虾粉"] + ["饮料%d" % i for i in range(1, 11)] + ["花生酱"]  # FlavoringID 1..62

MINIGAME_PROP_IDS = ["磁铁", "插槽", "灯泡", "撤回", "刷新"]  # MiniGamePropID 1..5
MINIGAME_REWARD_IDS = ["level_%d" % (5 * n) for n in range(1, 22)]  # MiniGameRewardID 1..21

# ----------------------------------------------------------------------------------------------------------------------
# Balance
# ----------------------------------------------------------------------------------------------------------------------

START_MONEY = 200  # DataManager default; only used by the self-check

# Production line k (0..6): the money scale of everything that belongs to that line.
LINE_COST_BASE = [30 * 4.5 ** k for k in range(7)]          # E_k: first price of the line's product-price skill
# Money; line 0 stands from the start. The second and third lines fall in the first hour (docs/DATA.md, the bot).
LINE_UNLOCK_PRICE = [0, 800, 5000, 5e4, 1.5e6, 5e7, 1.5e9]
PRODUCT_PRICE_BASE = [2 * 4 ** k for k in range(7)]         # value of 产品k+1价格 at level 1 (money per unit)
PRODUCT_PRICE_STEP = [4 ** k for k in range(7)]             # + per level (so level 100 = 51.5 x level 1)
# First price of a product-price level, in E_k: the early levels add half the price each, so they are not cheap.
PRODUCT_PRICE_FIRST = 4

# Forklifts owned 2..8: a forklift serves one line at a time, so each new line wants one more (x4 each).
FORKLIFT_PRICES = [600, 2400, 9600, 38400, 154000, 614000, 2460000]

FIELD_UNLOCK_DIAMONDS = {"小麦田": 100, "玉米田": 50}        # Building.UnlockPrice (diamonds) of the two fields

# Packing interval (流水线n打包效率, seconds between bags): 1.6 s at level 1 down to 0.4 s at level 50.
PACK_INTERVAL_FIRST, PACK_INTERVAL_LAST = 1.6, 0.4

EPIC_DIAMOND_PRICES = [10, 15, 20, 25, 30, 40, 50, 60, 80, 100]


def nice(x):
    """Round a price to a 'clean' number: whole below 1000, three significant digits above."""
    if x < 1000:
        return max(1, int(round(x)))
    q = 10 ** (int(math.floor(math.log10(x))) - 2)
    return int(round(x / q) * q)


def geometric(first, last, count):
    if count == 1:
        return [float(first)]
    ratio = (last / first) ** (1.0 / (count - 1))
    return [first * ratio ** i for i in range(count)]


def price_curve(first, last, count):
    """count clean, strictly increasing prices from first to last (geometric)."""
    out = []
    for p in geometric(first, last, count):
        v = nice(p)
        if out and v <= out[-1]:
            v = nice(out[-1] * 1.01 + 1)
        out.append(v)
    return out


def expected_income10(stage):
    """Rough IcomeSpeed (money per 10 minutes) when the player reaches a task stage; log-linear between
    anchors taken from the balance model in docs/DATA.md. Used to size fixed money rewards of tasks."""
    anchors = [(1, 750), (3, 1.0e4), (8, 1.5e5), (14, 1.3e6), (21, 8.7e6), (28, 5e7), (35, 2.1e8), (50, 6e8)]
    for (s0, v0), (s1, v1) in zip(anchors, anchors[1:]):
        if s0 <= stage <= s1:
            t = (stage - s0) / (s1 - s0)
            return math.exp(math.log(v0) + t * (math.log(v1) - math.log(v0)))
    return anchors[-1][1]


# ----------------------------------------------------------------------------------------------------------------------
# Facility skills (EquipSkill) and equipment
# ----------------------------------------------------------------------------------------------------------------------

# Which equipment lists (EquipSkillList) each skill and which building holds that equipment.
def line_skill(n, suffix):
    return "流水线%d%s" % (n, suffix)


EQUIPMENT_SKILLS = {
    "土豆田设施": ["挖土豆车效率", "挖土豆车容量", "土豆田运输车数量", "土豆田运输车速度"],
    "小麦田设施": ["挖小麦车效率", "挖小麦车容量", "小麦田运输车数量", "小麦田运输车速度"],
    "玉米田设施": ["挖玉米车效率", "挖玉米车容量", "玉米田运输车数量", "玉米田运输车速度"],
    "办公室设施": ["产品%d价格" % k for k in range(1, 8)],
    "土豆清洗装置": ["土豆清洗装置效率"],
    "大麦碾粉装置": ["大麦碾粉装置效率"],
    "玉米清洗装置": ["玉米清洗装置效率"],
    "刮皮机器": ["刮皮机器效率"],
    "叉车处": ["加工区运输车数量", "叉车速度", "叉车容量"],
}
for _n in range(7):
    EQUIPMENT_SKILLS["流水线%d" % _n] = [line_skill(_n, s) for s in LINE_SUFFIXES]

EQUIPMENT_BUILDING = {
    "土豆田设施": "土豆田", "小麦田设施": "小麦田", "玉米田设施": "玉米田", "办公室设施": "办公室",
    "土豆清洗装置": "加工区", "大麦碾粉装置": "加工区", "玉米清洗装置": "加工区", "刮皮机器": "加工区", "叉车处": "加工区",
}
for _n in range(7):
    EQUIPMENT_BUILDING["流水线%d" % _n] = "加工区"

# Conponents: one skill ID per machine component under the equipment, in scene order. Empty list: every
# component is set up without a skill (fields and office: their components are vehicle slots only).
EQUIPMENT_COMPONENTS = {
    "土豆田设施": [], "小麦田设施": [], "玉米田设施": [], "办公室设施": [],
    "土豆清洗装置": ["土豆清洗装置效率"],
    "大麦碾粉装置": ["大麦碾粉装置效率"],
    "玉米清洗装置": ["玉米清洗装置效率"],
    "刮皮机器": ["刮皮机器效率"],
    "叉车处": ["加工区运输车数量"],
}
for _n in range(7):
    # slicer, fryer, gas tank, packer, line-end station; packer and station follow the packing count
    EQUIPMENT_COMPONENTS["流水线%d" % _n] = [line_skill(_n, "切片机容量"), line_skill(_n, "油炸台容量"),
                                           line_skill(_n, "煤气罐效率"), line_skill(_n, "打包数量"),
                                           line_skill(_n, "打包数量")]

EQUIPMENT_TYPE = {"土豆田设施": 1, "小麦田设施": 1, "玉米田设施": 1, "办公室设施": 2, "土豆清洗装置": 4,
                  "大麦碾粉装置": 4, "玉米清洗装置": 4, "刮皮机器": 4, "叉车处": 5}
EQUIPMENT_ICON = {"土豆田设施": "Img_eq_potato_field", "小麦田设施": "Img_eq_wheat_field",
                  "玉米田设施": "Img_eq_corn_field", "办公室设施": "Img_eq_office", "土豆清洗装置": "Img_eq_potato_washer",
                  "大麦碾粉装置": "Img_eq_wheat_grinder", "玉米清洗装置": "Img_eq_corn_washer", "刮皮机器": "Img_eq_peeler",
                  "叉车处": "Img_eq_forklift_station"}
for _n in range(7):
    EQUIPMENT_TYPE["流水线%d" % _n] = 3
    EQUIPMENT_ICON["流水线%d" % _n] = "Img_eq_line_%d" % _n

# Processing-area scene order of the equipment (the potato washer, the wheat grinder and the corn washer
# are the area's first three machine components).
BUILDING_EQUIPMENT = {
    "土豆田": ["土豆田设施"],
    "小麦田": ["小麦田设施"],
    "玉米田": ["玉米田设施"],
    "办公室": ["办公室设施"],
    "加工区": (["土豆清洗装置", "大麦碾粉装置", "玉米清洗装置", "刮皮机器"] + ["流水线%d" % n for n in range(7)]
             + ["叉车处"]),
}

# Field eras: potato from the start, corn once line 3 stands, wheat once line 6 stands.
FIELD_PRICES = {
    # field: (efficiency first,last), (capacity first,last), car-count prices, (speed first,last)
    "土豆田": ((30, 5e6), (40, 6e6), [400, 2400, 14400, 86400, 518000], (120, 3e6)),
    "玉米田": ((2e4, 3e8), (2.5e4, 4e8), [6e4, 6e5, 6e6, 6e7], (5e4, 2e8)),
    "小麦田": ((2e6, 8e8), (2.5e6, 1e9), [1.5e7, 7.5e7, 3.75e8], (5e6, 8e8)),
}

COMPONENT_OBJECT = {  # machine component object names (camera targets CameraMoveType 1)
    "切片机容量": "EqCompontent_切片机_%d", "油炸台容量": "EqCompontent_油炸台_%d", "煤气罐效率": "EqCompontent_煤气罐_%d",
    "打包数量": "EqCompontent_打包机_%d", "打包效率": "EqCompontent_打包机_%d", "站台容量": "EqCompontent_传送带_%d",
}


def skill_row(sid, typ, des, icon, values, prices, change_level, camera_type=2, camera_target="", belong_build=None,
              belong_equip=None, equipment=None):
    """values: list for levels 1..MaxLevel; prices: list for levels 1..MaxLevel-1 (price of the next level)."""
    max_level = len(values)
    assert len(prices) == max_level - 1, sid
    equipment = equipment or owner_equipment(sid)
    return {
        "ID": sid,
        "Name": sid,  # the row title's localisation key is the skill ID (the vehicle-count readers compare Name)
        "Type": typ,
        "BelongBuild": belong_build or EQUIPMENT_BUILDING[equipment],
        "BelongEquip": belong_equip or equipment,
        "UpComponts": camera_target if camera_type == 1 else "",
        "CameraMoveType": camera_type,
        "CameraMoveTarget": camera_target,
        "Des": des,
        "IconName": icon,
        # Index 0 of both lists is never read (levels start at 1); Price[MaxLevel] is never read (no next level).
        "Price": [0] + [int(p) for p in prices] + [0],
        "Value": [float(values[0])] + [float(v) for v in values],
        "MaxLevel": max_level,
        "ChangeLevel": change_level,
    }


def owner_equipment(sid):
    for eq, skills in EQUIPMENT_SKILLS.items():
        if sid in skills:
            return eq
    raise KeyError(sid)


def linear(first, step, count, digits=None):
    vals = [first + step * i for i in range(count)]
    return [round(v, digits) if digits is not None else v for v in vals]


CL_40 = [1, 10, 20, 30]
CL_50 = [1, 10, 20, 30, 40]
CL_60 = [1, 10, 20, 30, 40, 50]


def build_equip_skills():
    rows = {}
    for field, crop in FIELD_CROPS:
        eff, cap, counts, speed = FIELD_PRICES[field]
        eq = field + "设施"
        rows["挖%s车效率" % crop] = skill_row(
            "挖%s车效率" % crop, 0, "挖掘效率：**/秒", "Img_skill_dig_efficiency", linear(2, 1, 40),
            price_curve(eff[0], eff[1], 39), CL_40, camera_type=5, equipment=eq)
        rows["挖%s车容量" % crop] = skill_row(
            "挖%s车容量" % crop, 0, "运输车容量：**", "Img_skill_dig_capacity", linear(20, 2, 40),
            price_curve(cap[0], cap[1], 39), CL_40, camera_type=5, equipment=eq)
        rows["%s运输车数量" % field] = skill_row(
            "%s运输车数量" % field, 0, "运输车数量：**", "Img_skill_car_count", linear(1, 1, len(counts) + 1),
            [nice(p) for p in counts], [1], camera_type=4, equipment=eq)
        rows["%s运输车速度" % field] = skill_row(
            "%s运输车速度" % field, 1, "提升运输车的行驶速度", "Img_skill_car_speed", linear(1, 0.05, 20, 2),
            price_curve(speed[0], speed[1], 19), [1], camera_type=4, equipment=eq)
    for n in range(7):
        e = LINE_COST_BASE[n]
        shape = {
            "切片机容量": (0, "切片机容量：**", "Img_skill_slicer", linear(30, 3, 50), price_curve(0.8 * e, 1440 * e, 49), CL_50),
            "油炸台容量": (0, "油炸台容量：**", "Img_skill_fryer", linear(20, 3, 50), price_curve(0.8 * e, 1440 * e, 49), CL_50),
            "煤气罐效率": (0, "煤气罐效率：**/秒", "Img_skill_gas", linear(2, 1, 50), price_curve(0.6 * e, 1080 * e, 49), CL_50),
            "打包数量": (0, "每次打包**袋", "Img_skill_pack_count", [1, 2, 3], [nice(60 * e), nice(1500 * e)], [1, 2, 3]),
            "打包效率": (1, "缩短打包间隔，提升打包速度", "Img_skill_pack_speed",
                     [round(v, 3) for v in geometric(PACK_INTERVAL_FIRST, PACK_INTERVAL_LAST, 50)],
                     price_curve(2 * e, 7500 * e, 49), CL_50),
            "站台容量": (0, "站台容量：**", "Img_skill_station", linear(20, 4, 50), price_curve(0.5 * e, 900 * e, 49), CL_50),
        }
        for suffix in LINE_SUFFIXES:
            typ, des, icon, values, prices, cl = shape[suffix]
            sid = line_skill(n, suffix)
            rows[sid] = skill_row(sid, typ, des, icon, values, prices, cl, camera_type=1,
                                  camera_target=COMPONENT_OBJECT[suffix] % n)
    rows["加工区运输车数量"] = skill_row(
        "加工区运输车数量", 0, "叉车数量：**", "Img_skill_forklift_count", linear(1, 1, 8),
        FORKLIFT_PRICES, [1], camera_type=4)
    rows["叉车速度"] = skill_row("叉车速度", 1, "提升叉车的行驶速度", "Img_skill_forklift_speed", linear(1, 0.05, 20, 2),
                             price_curve(300, 5e8, 19), [1], camera_type=4)
    rows["叉车容量"] = skill_row("叉车容量", 0, "叉车容量：**", "Img_skill_forklift_capacity", linear(10, 1, 31),
                             price_curve(100, 8e8, 30), [1], camera_type=4)
    machines = [("土豆清洗装置效率", "清洗效率：**", "Img_skill_potato_washer", (25, 3e8), "EqCompontent_土豆清洗装置"),
                ("玉米清洗装置效率", "清洗效率：**", "Img_skill_corn_washer", (2e4, 6e8), "EqCompontent_玉米清洗装置"),
                ("大麦碾粉装置效率", "碾粉效率：**", "Img_skill_wheat_grinder", (2e6, 1.2e9), "EqCompontent_大麦碾粉装置"),
                ("刮皮机器效率", "刮皮效率：**", "Img_skill_peeler", (30, 5e8), "EqCompontent_刮皮机器")]
    for sid, des, icon, (p0, p1), target in machines:
        rows[sid] = skill_row(sid, 0, des, icon, linear(5, 1, 60), price_curve(p0, p1, 59), CL_60, camera_type=1,
                              camera_target=target)
    for k in range(7):
        sid = "产品%d价格" % (k + 1)
        e = LINE_COST_BASE[k]
        rows[sid] = skill_row(
            sid, 0, "产品售价：**", "Img_skill_price_%d" % (k + 1),
            linear(PRODUCT_PRICE_BASE[k], PRODUCT_PRICE_STEP[k], 100), price_curve(PRODUCT_PRICE_FIRST * e, 7900 * e, 99), [1],
            camera_type=2, belong_build="办公室",
            # scene-object form: the upgrade panel's lock and the research NeedCheck look the line up by object name
            belong_equip="Equipments_传送带_%d" % k)
    return [rows[sid] for sid in EQUIP_SKILL_IDS]


def build_equipment():
    rows = []
    for eid in EQUIPMENT_IDS:
        unlock = 0.0
        if eid.startswith("流水线"):
            unlock = float(LINE_UNLOCK_PRICE[int(eid[-1])])
        rows.append({
            "ID": eid,
            "Name": eid,
            "BelongBuild": EQUIPMENT_BUILDING[eid],
            "Type": EQUIPMENT_TYPE[eid],
            "EquipSkillList": list(EQUIPMENT_SKILLS[eid]),
            "Conponents": list(EQUIPMENT_COMPONENTS[eid]),
            "Des": eid + "_Des",
            "IconName": EQUIPMENT_ICON[eid],
            "UnlockPrice": unlock,
        })
    return rows


def build_buildings():
    return [{
        "ID": bid,
        "Name": bid,
        "UnlockPrice": FIELD_UNLOCK_DIAMONDS.get(bid, 0),
        "NewBuildTime": 0,
        "EquipmentList": list(BUILDING_EQUIPMENT[bid]),
        "value": [],
    } for bid in BUILDING_IDS]


# ----------------------------------------------------------------------------------------------------------------------
# Research
# ----------------------------------------------------------------------------------------------------------------------

def build_research():
    rows = []

    def row(rid, icon, des, prices, skill, value, epic, check, name=None):
        rows.append({"ID": rid, "Name": name or rid, "IconName": icon, "Des": des, "Price": [float(p) for p in prices],
                     "SkillID": skill, "Value": float(value), "IsEpic": epic, "NeedCheck": check})

    for k in range(1, 8):
        e = LINE_COST_BASE[k - 1]
        row("流水线%d收益" % k, "Img_research_line_%d" % k, "流水线%d收益+**%%" % k, price_curve(10 * e, 6000 * e, 20),
            "产品%d价格" % k, 5, False, k > 1)
    row("运输车速度", "Img_research_truck_speed", "运输车速度+**%", price_curve(400, 4e7, 20), "土豆田运输车速度", 5, False, False)
    row("叉车速度", "Img_research_forklift_speed", "叉车速度+**%", price_curve(600, 6e7, 20), "叉车速度", 5, False, False)
    row("叉车装货速度", "Img_research_forklift_loading", "叉车装货时间-**秒", price_curve(1000, 2e7, 15), "叉车容量", 0.2,
        False, False)
    row("研究花费", "Img_research_cost", "研究花费-**%", price_curve(500, 5e4, 5), "", 2, False, False)  # no effect
    row("freecash奖励", "Img_research_freecash", "免费金币奖励+**%", EPIC_DIAMOND_PRICES, "", 10, True, False,
        name="免费金币奖励")
    row("卡车加速时间", "Img_research_truck_boost", "卡车加速时间+**分钟", EPIC_DIAMOND_PRICES, "", 1, True, False)
    row("叉车加速时间", "Img_research_forklift_boost", "叉车加速时间+**分钟", EPIC_DIAMOND_PRICES, "", 1, True, False)
    row("双倍收益时间", "Img_research_double_income", "双倍收益时间+**分钟", EPIC_DIAMOND_PRICES, "", 2, True, False)
    row("图鉴收益", "Img_research_album", "图鉴收益上限+**", price_curve(3000, 3e8, 20), "", 50000, False, False)
    return rows


# ----------------------------------------------------------------------------------------------------------------------
# Seasonings (Flavoring), album recipes
# ----------------------------------------------------------------------------------------------------------------------

PLANTS = {"花菜粉", "洋葱粉", "柠檬粉", "辣椒籽", "番茄汁", "薄荷粉", "脱水马铃薯粉", "柠檬皮粉", "青柠粉", "海苔粉", "海藻粉",
          "蔬菜粉", "大葱粉", "紫薯", "柠檬草粉"}
DRINKS = ["饮料%d" % i for i in range(1, 11)]
# Puzzle level 1 offers exactly these four target seasonings, so the first won level pays 3 of each: enough for the
# recipe of Chip1_1, which the tutorial waits for.
LEVEL1_TARGETS = ["食用盐", "黑胡椒粉", "蒜粉", "洋葱粉"]
FIXED_SIZES = {"食用盐": 1.0, "黑胡椒粉": 1.0, "蒜粉": 1.5, "洋葱粉": 2.0}
SIZE_CYCLE = [1.0, 1.5, 2.0, 1.0, 2.0, 1.5]
DRINK_UNLOCK = {"饮料1": 1, "饮料2": 1, "饮料3": 1, "饮料4": 1, "饮料5": 1, "饮料6": 1, "饮料7": 4, "饮料8": 7,
                "饮料9": 10, "饮料10": 13}

ENGLISH = {
    "食用盐": "Salt", "蒜粉": "Garlic", "黑胡椒粉": "Black Pepper", "醋粉": "Vinegar", "苹果醋粉": "Cider Vinegar",
    "海盐粉": "Sea Salt", "烧烤粉": "BBQ", "烟熏味粉": "Smoky", "甜辣酱粉": "Sweet Chili", "意大利香料粉": "Italian Herb",
    "复合调味料粉": "Mixed Spice", "特制香料粉": "House Spice", "老湾调味料": "Old Bay", "红糖粉": "Brown Sugar",
    "甜味剂粉": "Sweet", "黑椒粉": "Peppercorn", "牛排粉": "Steak", "花菜粉": "Cauliflower", "香料粉": "Spice",
    "岛屿风味粉": "Island", "洋葱粉": "Onion", "辣椒粉": "Chili", "柠檬粉": "Lemon", "辣椒籽": "Chili Seed",
    "番茄汁": "Tomato", "芝士粉": "Cheese", "薄荷粉": "Mint", "脱水马铃薯粉": "Potato Flake", "柠檬皮粉": "Lemon Zest",
    "切达奶酪粉": "Cheddar", "青柠粉": "Lime", "海苔粉": "Nori", "海藻粉": "Seaweed", "蔬菜粉": "Veggie",
    "黄油": "Butter", "鸡肉粉": "Chicken", "大葱粉": "Scallion", "紫薯": "Purple Yam", "肉桂粉": "Cinnamon",
    "墨西哥辣椒粉": "Jalapeno", "柠檬草粉": "Lemongrass", "酸奶": "Yogurt", "植物油粉": "Golden Oil", "蜂蜜粉": "Honey",
    "巴沙米克醋粉": "Balsamic", "橄榄油粉": "Olive Oil", "蟹腿肉粉": "Crab", "黄芥末": "Mustard", "莳萝粉": "Dill",
    "泡菜粉": "Kimchi", "小龙虾粉": "Crayfish", "花生酱": "Peanut Butter",
}


def eligible_order():
    """Target-eligible seasonings (TypeIndex 0 or 1) in unlock order."""
    rest = [f for f in FLAVORING_IDS if f not in DRINKS and f not in LEVEL1_TARGETS]
    return LEVEL1_TARGETS + rest


def flavoring_unlock_levels():
    levels = {}
    for i, f in enumerate(eligible_order()):
        levels[f] = 1 if i < 4 else 2 + (i - 4) // 2  # two new seasonings per puzzle level from level 2 (last: 25)
    levels.update(DRINK_UNLOCK)
    return levels


def build_flavoring():
    unlock = flavoring_unlock_levels()
    rows = []
    size_i = 0
    drink_sizes = [1.0, 1.5, 2.0]
    for idx, fid in enumerate(FLAVORING_IDS, start=1):
        if fid in DRINKS:
            size = drink_sizes[(int(fid[2:]) - 1) % 3]
            type_index = 2
        else:
            if fid in FIXED_SIZES:
                size = FIXED_SIZES[fid]
            else:
                size = SIZE_CYCLE[size_i % len(SIZE_CYCLE)]
                size_i += 1
            type_index = 1 if fid in PLANTS else 0
        lv = unlock[fid]
        rows.append({
            "ID": fid,
            "ExpirationDate": 6 + (idx * 5) % 19,
            "Des": fid + "_Des",
            "IconName": "Img_fl_%02d" % idx,
            "TemplateName": "Obj_Flavoring_%02d" % idx,
            "Size": size,
            "DefaultUnlock": 1 if lv == 1 else 0,
            "TypeIndex": type_index,
            "Price": 2 + lv // 5,
            "CollectPrice": 2 if type_index == 2 else 3 + lv // 4,
            "UnlockLv": lv,
        })
    return rows


def album_recipes():
    order = eligible_order()
    recipes = {}
    used = set()
    for idx, aid in enumerate(ALBUM_IDS):
        if aid == "Chip1_1":
            recipe = ["食用盐", "黑胡椒粉"]
        else:
            n = idx % 10 + 1
            pool_size = min(len(order), 4 + math.ceil(idx * (len(order) - 4) / (len(ALBUM_IDS) - 1)))
            pool = order[:pool_size]
            size = 2 if n <= 4 else 3
            recipe = [pool[-1]]  # the newest seasoning of the pool
            step = 0
            while len(recipe) < size or tuple(sorted(recipe)) in used:
                if len(recipe) >= size:
                    recipe = recipe[:1]
                cand = pool[(idx * 7 + step * 5 + 3) % (pool_size - 1)]
                step += 1
                if cand not in recipe:
                    recipe.append(cand)
        used.add(tuple(sorted(recipe)))
        recipes[aid] = recipe
    return recipes


# ----------------------------------------------------------------------------------------------------------------------
# Album
# ----------------------------------------------------------------------------------------------------------------------

ALBUM_STAR_FACTOR = [1.0, 1.5, 2.0, 3.0]
LINE_PRODUCT_WORD = ["Chips", "Chips", "Chips", "Corn Chips", "Corn Chips", "Corn Chips", "Crisps"]


def build_album():
    recipes = album_recipes()
    rows = []
    for aid in ALBUM_IDS:
        k, n = (int(x) for x in aid[4:].split("_"))  # line k counted from 1, flavour n
        base_gain = 2 * 4 ** (k - 1) * (1 + 0.5 * (n - 1))
        if n % 2 == 1:
            reward = {"IconName": "Img_money", "RewardType": 1, "RewardNum": 1 + n // 4}
        elif n == 10:
            reward = {"IconName": "Img_diamond", "RewardType": 2, "RewardNum": 20 + 2 * k}
        else:
            reward = {"IconName": "Img_diamond", "RewardType": 2, "RewardNum": 3 + n // 2 + k}
        recipe = recipes[aid]
        rows.append({
            "ID": aid,
            "FlavourIconName": "Img_flavor_%d_%d" % (k, n),
            "IconName": "Img_chips_%d_%d" % (k, n),
            "ChipName": "%s %s" % (" & ".join(ENGLISH[s] for s in recipe[:2]), LINE_PRODUCT_WORD[k - 1]),
            "ChipDescription": aid + "_Des",
            "Reward": reward,
            "Gain": [round(base_gain * f, 2) for f in ALBUM_STAR_FACTOR],
            "Stuff": recipe,
            "DateofUse": 6 + 2 * ((n - 1) % 4) + (k - 1),
            "ResTime": 60 if n == 1 else int(round(120 * 1.55 ** (n - 2) * (1 + 0.25 * (k - 1)), -1)),
            "ResCost": 10 * k if n == 1 else int(round(15 * 1.45 ** (n - 2) * k)),
            "ResDepend": [] if n == 1 else ["Chip%d_%d" % (k, n - 1)],
            "OwnPipeline": "流水线%d" % (k - 1),
            "AttributeUp": round(0.05 * (n - 1), 2),
            "UVPos": round(0.1 * (n - 1), 2),
            "CodexIconName": "Img_codex_%d_%d" % (k, n),
        })
    return rows


# ----------------------------------------------------------------------------------------------------------------------
# Rewards, staff, tasks, activity, puzzle records
# ----------------------------------------------------------------------------------------------------------------------

def reward(kind, num, money_icon, diamond_icon):
    return {"IconName": money_icon if kind == 1 else diamond_icon, "RewardType": kind, "RewardNum": num}


def build_daily():
    # (RewardType, RewardNum) for cycle 0, cycle 1 and the later cycles (the entry lookup wraps to entry 1).
    plan = [
        [(1, 3), (1, 4), (1, 5)],
        [(2, 5), (2, 6), (2, 8)],
        [(1, 6), (1, 8), (1, 10)],
        [(2, 10), (2, 12), (2, 15)],
        [(1, 10), (1, 12), (1, 15)],
        [(2, 15), (2, 18), (2, 20)],
        [(2, 30), (2, 40), (2, 50)],
    ]
    rows = []
    for d, entries in enumerate(plan, start=1):
        big = "Img_reward_diamond_big" if d == 7 else "Img_reward_diamond"
        rows.append({"ID": "daily_%d" % d, "Des": "第%d天" % d,
                     "RewardDatas": [reward(t, n, "Img_reward_money", big) for t, n in entries]})
    return rows


def build_online():
    minutes = [5, 15, 30, 60]
    plan = [[(1, 20), (1, 25), (1, 30)], [(2, 3), (2, 4), (2, 5)], [(1, 60), (1, 70), (1, 80)],
            [(2, 10), (2, 12), (2, 15)]]
    return [{"ID": "online_%d" % i, "TargetMinutes": minutes[i - 1],
             "RewardDatas": [reward(t, n, "Img_money", "Img_diamond") for t, n in plan[i - 1]]}
            for i in range(1, 5)]


STAFF_ROSTER = [  # name, country, rarity (shown untranslated)
    ("Tom", "USA", 1), ("Anna", "Germany", 1), ("Kenji", "Japan", 1), ("Maria", "Spain", 1), ("Li Wei", "China", 1),
    ("Olivia", "UK", 2), ("Pierre", "France", 2), ("Sofia", "Italy", 2), ("Min-jun", "Korea", 2),
    ("Carlos", "Brazil", 3), ("Aisha", "Egypt", 3), ("Ivan", "Russia", 4),
]
STAFF_PATCHES = {
    1: [10, 10, 20, 30, 50, 80, 120, 180, 260, 360],
    2: [6, 8, 12, 20, 30, 45, 70, 100, 150, 220],
    3: [4, 5, 8, 12, 20, 30, 45, 70, 100, 150],
    4: [2, 3, 5, 8, 12, 18, 28, 40, 60, 90],
}
STAFF_MIN_POINTS = {  # research points per minute at levels 1..10
    1: [2, 3, 4, 5, 6, 7, 8, 9, 10, 12],
    2: [4, 5, 7, 8, 10, 11, 13, 15, 17, 20],
    3: [7, 9, 11, 13, 16, 19, 22, 25, 28, 32],
    4: [12, 15, 19, 23, 27, 32, 37, 42, 48, 55],
}
STAFF_PRICE_FACTOR = {1: 1.0, 2: 1.5, 3: 2.0, 4: 3.0}
STAFF_BASE_PRICES = [5, 8, 12, 18, 25, 35, 50, 70, 100]


def build_staff():
    rows = []
    for i, (name, country, rarity) in enumerate(STAFF_ROSTER, start=1):
        patches = STAFF_PATCHES[rarity]
        levels = len(patches)
        rows.append({
            "ID": "staff_%d" % i,
            "Name": name,
            "IconName": "Img_staff_%d" % i,
            "TemplateName": "Obj_Staff_%d" % i,
            "Des": "staff_%d_Des" % i,
            "JobDes": "每分钟产出**研究点",
            "Rarity": rarity,
            "Country": country,
            "MinPoints": list(STAFF_MIN_POINTS[rarity]),
            "Patches": list(patches),
            "Prices": [{"IconName": "Img_diamond", "RewardType": 2,
                        "RewardNum": int(round(p * STAFF_PRICE_FACTOR[rarity]))} for p in STAFF_BASE_PRICES[:levels - 1]],
        })
    return rows


# Task plan: 50 stages of three. U = upgrade a facility skill to a level (type 2), T = tap vehicles (1), E = earn
# money (3), S = spend money (4), B = build a production line (5), R = research a flavour (6).
TASK_PLAN = [
    [("T", 3), ("U", "产品1价格", 3), ("U", "流水线0打包效率", 3)],
    [("U", "挖土豆车容量", 3), ("E",), ("U", "流水线0切片机容量", 3)],
    [("U", "土豆清洗装置效率", 3), ("S",), ("B", 1)],
    [("U", "产品2价格", 3), ("U", "流水线1打包效率", 3), ("T", 10)],
    [("U", "刮皮机器效率", 5), ("R", "Chip1_2"), ("E",)],
    [("U", "土豆田运输车数量", 2), ("U", "流水线1站台容量", 5), ("S",)],
    [("U", "加工区运输车数量", 2), ("U", "产品1价格", 10), ("R", "Chip2_2")],
    [("U", "流水线0打包数量", 2), ("E",), ("B", 2)],
    [("U", "产品3价格", 5), ("U", "流水线2切片机容量", 5), ("T", 15)],
    [("U", "叉车容量", 5), ("R", "Chip1_3"), ("S",)],
    [("U", "流水线2油炸台容量", 5), ("U", "挖土豆车效率", 8), ("E",)],
    [("U", "土豆田运输车速度", 5), ("R", "Chip3_2"), ("U", "产品2价格", 15)],
    [("U", "流水线1打包数量", 2), ("U", "叉车速度", 5), ("S",)],
    [("U", "土豆田运输车数量", 3), ("E",), ("B", 3)],
    [("U", "挖玉米车效率", 3), ("U", "产品4价格", 5), ("T", 20)],
    [("U", "玉米清洗装置效率", 5), ("U", "流水线3打包效率", 8), ("E",)],
    [("U", "玉米田运输车数量", 2), ("R", "Chip4_2"), ("S",)],
    [("U", "加工区运输车数量", 3), ("U", "流水线3煤气罐效率", 10), ("R", "Chip2_3")],
    [("U", "产品3价格", 20), ("U", "挖玉米车容量", 8), ("E",)],
    [("U", "流水线2打包数量", 2), ("R", "Chip1_4"), ("S",)],
    [("U", "刮皮机器效率", 20), ("E",), ("B", 4)],
    [("U", "产品5价格", 5), ("U", "流水线4切片机容量", 8), ("T", 25)],
    [("U", "叉车容量", 12), ("R", "Chip5_2"), ("S",)],
    [("U", "玉米田运输车速度", 5), ("U", "流水线4站台容量", 10), ("E",)],
    [("U", "流水线0打包数量", 3), ("R", "Chip3_3"), ("U", "产品4价格", 20)],
    [("U", "土豆田运输车数量", 4), ("U", "流水线3打包数量", 2), ("S",)],
    [("U", "加工区运输车数量", 4), ("R", "Chip4_3"), ("E",)],
    [("U", "土豆清洗装置效率", 25), ("S",), ("B", 5)],
    [("U", "产品6价格", 5), ("U", "流水线5打包效率", 10), ("T", 30)],
    [("U", "玉米田运输车数量", 3), ("R", "Chip6_2"), ("E",)],
    [("U", "流水线5油炸台容量", 12), ("U", "叉车速度", 10), ("S",)],
    [("U", "产品5价格", 25), ("R", "Chip5_3"), ("U", "流水线4打包数量", 2)],
    [("U", "叉车容量", 18), ("U", "挖土豆车容量", 25), ("E",)],
    [("U", "加工区运输车数量", 5), ("R", "Chip2_4"), ("S",)],
    [("U", "流水线1打包数量", 3), ("E",), ("B", 6)],
    [("U", "挖小麦车效率", 3), ("U", "产品7价格", 5), ("T", 40)],
    [("U", "大麦碾粉装置效率", 5), ("U", "流水线6切片机容量", 8), ("E",)],
    [("U", "小麦田运输车数量", 2), ("R", "Chip7_2"), ("S",)],
    [("U", "流水线6打包效率", 12), ("U", "产品6价格", 25), ("R", "Chip6_3")],
    [("U", "挖小麦车容量", 10), ("U", "流水线5打包数量", 2), ("E",)],
    [("U", "加工区运输车数量", 6), ("R", "Chip1_5"), ("S",)],
    [("U", "产品7价格", 20), ("U", "流水线6站台容量", 15), ("T", 50)],
    [("U", "流水线6打包数量", 2), ("R", "Chip7_3"), ("E",)],
    [("U", "叉车容量", 24), ("U", "玉米清洗装置效率", 30), ("S",)],
    [("U", "产品1价格", 60), ("R", "Chip3_4"), ("U", "小麦田运输车数量", 3)],
    [("U", "加工区运输车数量", 7), ("U", "流水线2打包数量", 3), ("E",)],
    [("U", "产品7价格", 40), ("R", "Chip4_4"), ("S",)],
    [("U", "叉车速度", 16), ("U", "流水线6打包数量", 3), ("E",)],
    [("U", "加工区运输车数量", 8), ("R", "Chip5_4"), ("S",)],
    [("U", "产品7价格", 60), ("R", "Chip7_4"), ("E",)],
]

TASK_ICONS = {1: "Img_task_tap", 3: "Img_task_earn", 4: "Img_task_spend", 5: "Img_task_build"}


def build_tasks(skills, album):
    skill_by_id = {r["ID"]: r for r in skills}
    album_by_id = {r["ID"]: r for r in album}
    rows = []
    num = 0
    for stage, tasks in enumerate(TASK_PLAN, start=1):
        money = nice(0.6 * expected_income10(stage))  # about six minutes of the expected income
        for t in tasks:
            num += 1
            kind = t[0]
            row = {"ID": "task_%d" % num, "Des": "", "Type": 0, "TargetID": "", "NeedCount": 0, "RewardType": 1,
                   "Reward": money, "BuildingID": "", "StateID": stage, "IconName": ""}
            if kind == "T":
                row.update(Des="点击车辆加速", Type=1, NeedCount=t[1], IconName=TASK_ICONS[1])
            elif kind == "U":
                sid = t[1]
                row.update(Des="升级" + sid, Type=2, TargetID=sid, NeedCount=t[2], BuildingID=owner_equipment(sid),
                           IconName=skill_by_id[sid]["IconName"])
            elif kind == "E":
                row.update(Des="赚取金币", Type=3, IconName=TASK_ICONS[3])
            elif kind == "S":
                row.update(Des="花费金币", Type=4, IconName=TASK_ICONS[4])
            elif kind == "B":
                eid = "流水线%d" % t[1]
                row.update(Des="建造" + eid, Type=5, TargetID=eid, NeedCount=1, BuildingID=eid, IconName=TASK_ICONS[5],
                           RewardType=2, Reward=5 + stage // 5)
            elif kind == "R":
                aid = t[1]
                row.update(Des="研发口味" + aid, Type=6, TargetID=aid, NeedCount=1,
                           BuildingID=album_by_id[aid]["OwnPipeline"], IconName=album_by_id[aid]["FlavourIconName"],
                           RewardType=2, Reward=3 + stage // 8)
            rows.append({k: row[k] for k in ["ID", "Des", "Type", "TargetID", "NeedCount", "RewardType", "Reward",
                                             "BuildingID", "StateID", "IconName"]})
    return rows


def build_task_activity():
    # (RewardType, IsAds, RewardValue, animation, TargatCount)
    plan = [(1, 0, 10, "hd_diamond", 3), (2, 0, 5, "hd_money", 4), (3, 1, 1, "hd_chest_1", 5),
            (1, 0, 20, "hd_diamond", 6), (2, 1, 10, "hd_money", 6), (4, 0, 1, "hd_chest_2", 6),
            (1, 1, 30, "hd_diamond", 6), (2, 0, 20, "hd_money", 6), (5, 1, 1, "hd_chest_3", 6),
            (1, 0, 50, "hd_diamond_big", 6)]
    looks = {1: "diamonds", 2: "money x TaskNeedData", 3: "common chest", 4: "rare chest", 5: "epic chest"}
    rows = []
    for k, (rtype, ads, value, anim, target) in enumerate(plan, start=1):
        total = 6 * (k - 1) + target
        rows.append({"ID": "任务活动%d" % k, "RewardType": rtype, "IsAds": ads, "RewardValue": value, "IconName": anim,
                     "TargatCount": target, "Look": looks[rtype], "Des": "累计完成%d个任务" % total,
                     "DependID": "null" if k == 1 else "任务活动%d" % (k - 1)})
    return rows


def build_minigame_props():
    plan = {  # Price (diamonds per pack), Count per pack, UnlockLv, DefaultCount, icon
        "磁铁": (20, 3, 6, 1, "Img_prop_magnet"),
        "插槽": (15, 3, 5, 1, "Img_prop_slot"),
        "灯泡": (10, 3, 2, 3, "Img_prop_hint"),
        "撤回": (5, 3, 3, 3, "Img_prop_undo"),
        "刷新": (8, 3, 4, 3, "Img_prop_shuffle"),
    }
    rows = []
    for pid in MINIGAME_PROP_IDS:
        price, count, lv, default, icon = plan[pid]
        rows.append({"ID": pid, "Name": pid, "Des": pid + "_Des", "IconName": icon, "Price": price, "Count": count,
                     "UnlockLv": lv, "DefaultCount": default})
    return rows


def build_minigame_rewards():
    props = ["灯泡", "撤回", "刷新", "插槽", "磁铁"]
    rows = []
    for n in range(1, 22):
        tier = 3 if n % 5 == 0 else (2 if n % 2 == 0 else 1)
        rows.append({"ID": "level_%d" % (5 * n), "Lv": 5 * n, "ChestIcon": "Img_mg_box%d" % tier,
                     "PropId": props[(n - 1) % 5], "Reward": tier, "FreeTimes": {1: 10, 2: 20, 3: 60}[tier]})
    return rows


# ----------------------------------------------------------------------------------------------------------------------
# Assemble, write, check
# ----------------------------------------------------------------------------------------------------------------------

def build_all():
    skills = build_equip_skills()
    album = build_album()
    tables = {
        "Album": album,
        "Building": build_buildings(),
        "DailyReward": build_daily(),
        "EquipSkill": skills,
        "Equipment": build_equipment(),
        "Flavoring": build_flavoring(),
        "MiniGameProp": build_minigame_props(),
        "MiniGameReward": build_minigame_rewards(),
        "OnlineReward": build_online(),
        "Research": build_research(),
        "Staff": build_staff(),
        "Task": build_tasks(skills, album),
        "TaskActivity": build_task_activity(),
    }
    files = {os.path.join("Configs", "GameConfig.json"): {},  # GameConfig has no fields
             os.path.join("Configs", "TestConfig.json"): {"ShowTestButton": True, "AdOpen": False, "ShowFPS": False,
                                                          "ShowConsole": False}}
    for name, rows in tables.items():
        files[os.path.join("JsonData", name + ".json")] = rows
    return files


def dump(obj):
    return json.dumps(obj, ensure_ascii=False, indent=2) + "\n"


def localisation_keys(files):
    t = {os.path.basename(p)[:-5]: v for p, v in files.items() if p.startswith("JsonData")}
    keys = []

    def add(k):
        if k and k not in keys:
            keys.append(k)

    for table, fields in [("Building", ["Name"]), ("Equipment", ["Name", "Des"]), ("EquipSkill", ["Name", "Des"]),
                          ("Research", ["Name", "Des"]), ("Album", ["ChipDescription"]), ("Staff", ["Des", "JobDes"]),
                          ("Task", ["Des"]), ("TaskActivity", ["Des"]), ("DailyReward", ["Des"]),
                          ("Flavoring", ["ID", "Des"]), ("MiniGameProp", ["Name", "Des"])]:
        for r in t[table]:
            for f in fields:
                add(r[f])
    return keys


def self_check(files):
    """Assert the invariants the shape relies on; raises AssertionError with a message on the first breach."""
    t = {os.path.basename(p)[:-5]: v for p, v in files.items() if p.startswith("JsonData")}
    assert sorted(t) == sorted(["Album", "Building", "DailyReward", "EquipSkill", "Equipment", "Flavoring",
                                "MiniGameProp", "MiniGameReward", "OnlineReward", "Research", "Staff", "Task",
                                "TaskActivity"]), "the 13 tables"
    assert "Localization" not in t
    enums = {"Album": ALBUM_IDS, "Building": BUILDING_IDS, "DailyReward": DAILY_IDS, "EquipSkill": EQUIP_SKILL_IDS,
             "Equipment": EQUIPMENT_IDS, "Flavoring": FLAVORING_IDS, "MiniGameProp": MINIGAME_PROP_IDS,
             "MiniGameReward": MINIGAME_REWARD_IDS, "OnlineReward": ONLINE_IDS, "Research": RESEARCH_IDS,
             "Staff": STAFF_IDS, "Task": TASK_IDS, "TaskActivity": TASK_ACTIVITY_IDS}
    counts = {"Album": 70, "Building": 5, "DailyReward": 7, "EquipSkill": 68, "Equipment": 16, "Flavoring": 62,
              "MiniGameProp": 5, "MiniGameReward": 21, "OnlineReward": 4, "Research": 16, "Staff": 12, "Task": 150,
              "TaskActivity": 10}
    for name, rows in t.items():
        ids = [r["ID"] for r in rows]
        assert all(isinstance(i, str) and i for i in ids), name + ": string IDs"
        assert len(ids) == len(set(ids)), name + ": unique IDs"
        assert ids == enums[name], name + ": IDs equal the enumeration members, in order"
        assert len(ids) == counts[name], name + ": record count"
        keys = list(rows[0].keys())
        assert all(list(r.keys()) == keys for r in rows), name + ": same keys in every record"

    skills = {r["ID"]: r for r in t["EquipSkill"]}
    equipment = {r["ID"]: r for r in t["Equipment"]}
    buildings = {r["ID"]: r for r in t["Building"]}
    album = {r["ID"]: r for r in t["Album"]}
    flavoring = {r["ID"]: r for r in t["Flavoring"]}

    # Facility skills
    for sid, r in skills.items():
        m = r["MaxLevel"]
        assert m >= 2, sid
        assert len(r["Value"]) == m + 1, sid + ": Value has entries 0..MaxLevel"
        assert len(r["Price"]) == m + 1, sid + ": Price has entries 0..MaxLevel (0 and MaxLevel unused)"
        real = r["Price"][1:m]
        assert all(isinstance(p, int) and 0 < p <= INT32_MAX for p in real), sid + ": 32-bit positive prices"
        assert all(a < b for a, b in zip(real, real[1:])), sid + ": prices grow"
        vals = r["Value"][1:]
        if sid.endswith("打包效率"):
            assert all(a > b > 0 for a, b in zip(vals, vals[1:])), sid + ": packing interval shrinks"
        else:
            assert all(a < b for a, b in zip(vals, vals[1:])), sid + ": values grow"
        cl = r["ChangeLevel"]
        assert cl and cl[0] == 1 and all(a < b for a, b in zip(cl, cl[1:])) and cl[-1] <= m, sid + ": ChangeLevel"
        assert len(cl) <= 12, sid + ": at most 12 model states (ChangeByLevel/Lv1..Lv12)"
        assert r["Name"] == sid, sid + ": Name is the ID (vehicle-count readers compare it)"
        assert r["Type"] in (0, 1)
        assert r["BelongBuild"] in BUILDING_IDS
        if r["Type"] == 0:
            assert "**" in r["Des"], sid + ": a Type 0 description carries the value placeholder"
        if r["CameraMoveType"] == 1:
            assert r["CameraMoveTarget"].startswith("EqCompontent_"), sid
    for sid in ["土豆田运输车数量", "玉米田运输车数量", "小麦田运输车数量", "加工区运输车数量"]:
        assert skills[sid]["Value"][1:] == [float(i) for i in range(1, skills[sid]["MaxLevel"] + 1)], sid + ": count = level"
    assert skills["加工区运输车数量"]["BelongBuild"] == "加工区"
    for field in ["土豆田", "玉米田", "小麦田"]:
        assert skills[field + "运输车数量"]["BelongBuild"] == field
    for n in range(7):
        pc = skills["流水线%d打包数量" % n]
        assert pc["BelongEquip"] == "流水线%d" % n, "packing count: record-ID form of BelongEquip"
        assert pc["MaxLevel"] == 3 and pc["ChangeLevel"] == [1, 2, 3], "station bags per cycle: states 0..2"
        for suffix in ["切片机容量", "油炸台容量", "煤气罐效率"]:
            assert skills["流水线%d%s" % (n, suffix)]["MaxLevel"] >= 40, "slicer/gas-tank level rules reach 40"
    for k in range(1, 8):
        assert skills["产品%d价格" % k]["BelongEquip"] == "Equipments_传送带_%d" % (k - 1), "price: scene-name form"
    for sid in ["土豆清洗装置效率", "玉米清洗装置效率", "刮皮机器效率"]:
        assert skills[sid]["MaxLevel"] <= 69, sid + ": object level models stop at ObjModel/Lv6"
    assert skills["玉米清洗装置效率"]["MaxLevel"] >= 40, "corn washer pacing steps reach level 40"
    assert skills["叉车容量"]["Value"][1] >= 3, "a box must count at least one chip on the train"
    assert all(v > 0 for v in skills["流水线0打包效率"]["Value"]), "IcomeSpeed divides by the packing interval"

    # Equipment and buildings
    listed = []
    for eid, r in equipment.items():
        assert r["BelongBuild"] in BUILDING_IDS
        for sid in r["EquipSkillList"] + r["Conponents"]:
            assert sid in skills, eid + ": unknown skill " + sid
        listed += r["EquipSkillList"]
        assert isinstance(r["UnlockPrice"], float)
    assert sorted(listed) == sorted(EQUIP_SKILL_IDS), "every skill is shown by exactly one equipment"
    for n in range(7):
        assert equipment["流水线%d" % n]["EquipSkillList"] == [line_skill(n, s) for s in LINE_SUFFIXES], "line k skills"
        assert len(equipment["流水线%d" % n]["Conponents"]) == 5, "slicer, fryer, gas tank, packer, station"
    assert equipment["叉车处"]["Conponents"] == ["加工区运输车数量"], "forklift station follows the forklift count"
    in_buildings = [e for b in buildings.values() for e in b["EquipmentList"]]
    assert sorted(in_buildings) == sorted(EQUIPMENT_IDS), "every equipment belongs to exactly one building"
    for b in buildings.values():
        for e in b["EquipmentList"]:
            assert equipment[e]["BelongBuild"] == b["ID"]
    assert buildings["加工区"]["EquipmentList"][:3] == ["土豆清洗装置", "大麦碾粉装置", "玉米清洗装置"], \
        "processing area: 2nd component is the grinder, 3rd the corn washer"
    unlocks = [equipment["流水线%d" % n]["UnlockPrice"] for n in range(7)]
    assert unlocks[0] == 0 and all(a < b for a, b in zip(unlocks, unlocks[1:]))

    # The opening: the first upgrades must be affordable with the starting money.
    first_prices = sorted(skills[s]["Price"][1] for s in EQUIPMENT_SKILLS["流水线0"] + EQUIPMENT_SKILLS["土豆田设施"]
                          + ["产品1价格", "土豆清洗装置效率", "刮皮机器效率"])
    assert sum(first_prices[:3]) <= START_MONEY, "starting money pays three first upgrades at once"
    assert skills["流水线0切片机容量"]["Value"][1] == 30, "tutorial: 29 seeded units + 1 delivery start the first slice"

    # Research
    for r in t["Research"]:
        assert r["Price"] and all(isinstance(p, float) and p > 0 for p in r["Price"]), r["ID"]
        assert all(a < b for a, b in zip(r["Price"], r["Price"][1:])), r["ID"]
        assert "**" in r["Des"], r["ID"]
        if r["NeedCheck"]:
            assert skills[r["SkillID"]]["BelongEquip"].startswith("Equipments_传送带_"), r["ID"] + ": scene-name form"
        if r["SkillID"]:
            assert r["SkillID"] in skills, r["ID"]
    res = {r["ID"]: r for r in t["Research"]}
    assert res["叉车装货速度"]["Value"] * len(res["叉车装货速度"]["Price"]) < 5, "forklift loading time stays positive"
    assert 600 + 60 * res["双倍收益时间"]["Value"] * len(res["双倍收益时间"]["Price"]) <= 1800

    # Album
    for aid, r in album.items():
        k, n = (int(x) for x in aid[4:].split("_"))
        assert r["OwnPipeline"] == "流水线%d" % (k - 1), aid
        assert len(r["Gain"]) == 4 and all(a < b for a, b in zip(r["Gain"], r["Gain"][1:])), aid
        assert r["Stuff"] and len(set(r["Stuff"])) == len(r["Stuff"]), aid
        for s in r["Stuff"]:
            assert s in flavoring and flavoring[s]["TypeIndex"] != 2, aid + ": recipe seasonings can be won"
        for d in r["ResDepend"]:
            assert d in album and album[d]["OwnPipeline"] == r["OwnPipeline"], aid
        assert r["Reward"]["RewardType"] in (1, 2)
    assert len({tuple(sorted(r["Stuff"])) for r in album.values()}) == 70, "every flavour has its own recipe"
    assert len({r["ChipName"] for r in album.values()}) == 70, "chip names are unique"
    for k in range(1, 8):
        uv = [album["Chip%d_%d" % (k, n)]["UVPos"] for n in range(1, 11)]
        assert all(a < b for a, b in zip(uv, uv[1:])), "UVPos orders the flavours of a line"
    lv1 = [f for f, r in flavoring.items() if r["UnlockLv"] <= 1 and r["TypeIndex"] != 2]
    assert len(lv1) <= 4 and set(album["Chip1_1"]["Stuff"]) <= set(lv1), \
        "puzzle level 1 has at most four targets, all drawn, and they cover Chip1_1's recipe"

    # Flavoring
    for f, r in flavoring.items():
        assert r["Size"] in (1.0, 1.5, 2.0) and isinstance(r["Size"], float), f
        assert r["TypeIndex"] in (0, 1, 2) and r["UnlockLv"] >= 1, f
    for size in (1.0, 1.5, 2.0):
        fill = [f for f, r in flavoring.items() if r["UnlockLv"] == 1 and r["TypeIndex"] == 2 and r["Size"] == size]
        assert fill, "level 1 has a non-target filler seasoning of every size"
    assert len([r for r in flavoring.values() if r["UnlockLv"] == 1]) >= 10, "level 1 can fill a level of 10 kinds"

    # Staff
    assert {r["Rarity"] for r in t["Staff"]} == {1, 2, 3, 4}
    for r in t["Staff"]:
        assert len(r["MinPoints"]) == len(r["Patches"]) and len(r["Prices"]) == len(r["Patches"]) - 1, r["ID"]
        assert "**" in r["JobDes"]
        assert all(a < b for a, b in zip(r["MinPoints"], r["MinPoints"][1:])), r["ID"] + ": output rises per level"
        nums = [p["RewardNum"] for p in r["Prices"]]
        assert all(a < b for a, b in zip(nums, nums[1:])), r["ID"] + ": level prices rise"

    # Tasks
    stages = {}
    last_level = {}
    researched_order = {}
    for r in t["Task"]:
        stages.setdefault(r["StateID"], []).append(r)
        typ = r["Type"]
        assert typ in (1, 2, 3, 4, 5, 6), r["ID"]
        assert r["Reward"] > 0 and r["RewardType"] in (1, 2)
        if typ == 2:
            s = skills[r["TargetID"]]
            assert 2 <= r["NeedCount"] <= s["MaxLevel"], r["ID"]
            assert r["TargetID"] in equipment[r["BuildingID"]]["EquipSkillList"], r["ID"]
            assert r["NeedCount"] > last_level.get(r["TargetID"], 1), r["ID"] + ": level targets only rise"
            last_level[r["TargetID"]] = r["NeedCount"]
        elif typ == 5:
            assert r["TargetID"] in equipment and r["BuildingID"] == r["TargetID"] and r["NeedCount"] == 1
        elif typ == 6:
            a = album[r["TargetID"]]
            assert r["BuildingID"] == a["OwnPipeline"] and r["NeedCount"] == 1, r["ID"]
            k, n = (int(x) for x in r["TargetID"][4:].split("_"))
            assert n == researched_order.get(k, 1) + 1, r["ID"] + ": flavour tasks follow the research chain"
            researched_order[k] = n
        elif typ == 1:
            assert r["NeedCount"] > 0
    assert sorted(stages) == list(range(1, 51)) and all(len(v) == 3 for v in stages.values()), "50 stages of three"
    built = {0}
    for s in range(1, 51):
        for r in stages[s]:
            if r["Type"] == 6:
                assert int(r["TargetID"][4]) - 1 in built, r["ID"] + ": the line is built before its flavour task"
            if r["Type"] == 2 and r["BuildingID"].startswith("流水线"):
                assert int(r["BuildingID"][-1]) in built, r["ID"] + ": the line is built before its skill task"
        for r in stages[s]:
            if r["Type"] == 5:
                built.add(int(r["TargetID"][-1]))
    assert built == set(range(7))

    # Task activity
    act = t["TaskActivity"]
    for i, r in enumerate(act):
        assert 1 <= r["TargatCount"] <= 6 and r["IsAds"] in (0, 1) and r["RewardType"] in (1, 2, 3, 4, 5)
        assert r["DependID"] == ("null" if i == 0 else act[i - 1]["ID"])
    assert 6 * 9 + act[-1]["TargatCount"] <= 60, "an activity needs at most the 60 tasks it requires to be left"

    # Rewards
    for r in t["DailyReward"] + t["OnlineReward"]:
        assert r["RewardDatas"] and all(d["RewardType"] in (1, 2) and d["RewardNum"] > 0 for d in r["RewardDatas"])
    minutes = [r["TargetMinutes"] for r in t["OnlineReward"]]
    assert all(a < b for a, b in zip(minutes, minutes[1:]))

    # Puzzle records
    props = {r["ID"] for r in t["MiniGameProp"]}
    assert {"磁铁", "插槽"} <= props
    lvs = [r["Lv"] for r in t["MiniGameReward"]]
    assert all(a < b for a, b in zip(lvs, lvs[1:]))
    assert all(r["PropId"] in props for r in t["MiniGameReward"])

    # Configs
    test_cfg = files[os.path.join("Configs", "TestConfig.json")]
    assert list(test_cfg) == ["ShowTestButton", "AdOpen", "ShowFPS", "ShowConsole"]
    assert files[os.path.join("Configs", "GameConfig.json")] == {}


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    ap.add_argument("--keys", action="store_true", help="print the localisation keys the tables reference")
    args = ap.parse_args()
    files = build_all()
    self_check(files)
    if args.keys:
        for k in localisation_keys(files):
            print(k)
        return 0
    stale = []
    for rel, obj in sorted(files.items()):
        path = os.path.join(DATA, rel)
        text = dump(obj)
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(rel)
            except FileNotFoundError:
                stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    if args.check:
        if stale:
            print("out of date (run python3 tools/gen_tables.py):", ", ".join(stale), file=sys.stderr)
            return 1
        print("data/ is up to date (%d files)" % len(files))
        return 0
    # Re-read what was written: every file must parse and pass the same checks.
    reread = {}
    for rel in files:
        with open(os.path.join(DATA, rel), encoding="utf-8") as f:
            reread[rel] = json.load(f)
    assert reread == files, "written files parse back to the generated data"
    self_check(reread)
    print("wrote %d files under data/ and checked them" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
