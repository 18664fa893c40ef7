#!/usr/bin/env python3
"""Writes data/JsonData/Localization.json: Chinese and English for every key the tables and the code use.
Existing rows are kept as they are (first), new keys follow. Keys found by scanning the code and assets."""
import json, os, re, subprocess, sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data/JsonData/Localization.json")
COLS = ["Key", "English", "Chinese", "ChineseTraditional", "German", "Spanish", "French", "Indonesian", "Italian",
        "Japanese", "Korean", "Portuguese", "Russian", "Thai", "Turkish", "Vietnamese"]

SEASON = {
 '食用盐': ('Table Salt', '最常见的咸味来源，让薯片更有滋味。'), '蒜粉': ('Garlic Powder', '浓郁的蒜香，越嚼越香。'),
 '黑胡椒粉': ('Black Pepper', '带来微辣的胡椒香气。'), '醋粉': ('Vinegar Powder', '清爽的酸味，解腻必备。'),
 '苹果醋粉': ('Cider Vinegar Powder', '带果香的柔和酸味。'), '海盐粉': ('Sea Salt', '来自海洋的清新咸味。'),
 '烧烤粉': ('BBQ Powder', '炭火烧烤的浓烈风味。'), '烟熏味粉': ('Smoky Powder', '淡淡的烟熏香气。'),
 '甜辣酱粉': ('Sweet Chili Powder', '先甜后辣，层次丰富。'), '意大利香料粉': ('Italian Herbs', '罗勒与牛至的地中海香气。'),
 '复合调味料粉': ('Mixed Spice', '多种香料调和的复合口味。'), '特制香料粉': ('House Spice', '工厂独家配方的香料。'),
 '老湾调味料': ('Old Bay Seasoning', '经典的海湾风味调料。'), '红糖粉': ('Brown Sugar', '焦糖般的醇厚甜味。'),
 '甜味剂粉': ('Sweetener', '轻盈的甜味，不腻口。'), '黑椒粉': ('Peppercorn Powder', '粗磨黑椒，香辣有劲。'),
 '牛排粉': ('Steak Seasoning', '像刚出锅的牛排一样香。'), '花菜粉': ('Cauliflower Powder', '清淡的蔬菜鲜味。'),
 '香料粉': ('Spice Powder', '温暖的异域香料味。'), '岛屿风味粉': ('Island Spice', '热带岛屿的酸甜风味。'),
 '洋葱粉': ('Onion Powder', '香甜的洋葱味。'), '辣椒粉': ('Chili Powder', '火辣过瘾。'),
 '柠檬粉': ('Lemon Powder', '酸爽的柠檬清香。'), '辣椒籽': ('Chili Seeds', '一点点就很够劲。'),
 '番茄汁': ('Tomato Juice', '酸甜的番茄风味。'), '芝士粉': ('Cheese Powder', '浓浓的奶酪香。'),
 '薄荷粉': ('Mint Powder', '清凉的薄荷口感。'), '脱水马铃薯粉': ('Potato Flakes', '加倍的土豆香。'),
 '柠檬皮粉': ('Lemon Zest', '带微苦的柠檬皮香。'), '切达奶酪粉': ('Cheddar Powder', '浓郁的切达奶酪味。'),
 '青柠粉': ('Lime Powder', '清新的青柠酸味。'), '海苔粉': ('Nori Powder', '香脆的海苔鲜味。'),
 '海藻粉': ('Seaweed Powder', '海洋的鲜咸滋味。'), '蔬菜粉': ('Veggie Powder', '多种蔬菜的清甜。'),
 '黄油': ('Butter', '香滑的黄油味。'), '鸡肉粉': ('Chicken Powder', '鲜美的鸡汤味。'),
 '大葱粉': ('Scallion Powder', '葱香扑鼻。'), '紫薯': ('Purple Yam', '绵密的紫薯甜香。'),
 '肉桂粉': ('Cinnamon', '温暖的肉桂香。'), '墨西哥辣椒粉': ('Jalapeno Powder', '墨西哥式的热辣。'),
 '柠檬草粉': ('Lemongrass Powder', '东南亚的清香。'), '酸奶': ('Yogurt', '微酸的奶香。'),
 '植物油粉': ('Golden Oil', '金黄酥脆的油香。'), '蜂蜜粉': ('Honey Powder', '天然的蜂蜜甜。'),
 '巴沙米克醋粉': ('Balsamic Powder', '陈年葡萄醋的醇香。'), '橄榄油粉': ('Olive Oil Powder', '清新的橄榄油香。'),
 '蟹腿肉粉': ('Crab Powder', '鲜甜的蟹肉味。'), '黄芥末': ('Mustard', '冲鼻的芥末香。'),
 '莳萝粉': ('Dill Powder', '清新的莳萝香草味。'), '泡菜粉': ('Kimchi Powder', '酸辣的泡菜风味。'),
 '小龙虾粉': ('Crayfish Powder', '麻辣鲜香的小龙虾味。'), '花生酱': ('Peanut Butter', '浓香的花生酱。'),
}
DRINKS_EN = ['Cola', 'Lemon Soda', 'Orange Juice', 'Iced Tea', 'Apple Juice', 'Grape Soda', 'Milk Tea', 'Coconut Water',
             'Ginger Ale', 'Mango Smoothie']
DRINKS_ZH = ['可乐', '柠檬汽水', '橙汁', '冰红茶', '苹果汁', '葡萄汽水', '奶茶', '椰子水', '姜汁汽水', '芒果冰沙']
PROPS = {'磁铁': ('Magnet', '吸走一组三个相同的调料', 'Pulls out one set of three matching seasonings'),
         '插槽': ('Extra Slot', '多出一个放调料的格子', 'Adds one more slot to the bar'),
         '灯泡': ('Hint', '提示可以消除的调料', 'Shows seasonings you can clear'),
         '撤回': ('Undo', '撤回上一步', 'Takes back the last move'),
         '刷新': ('Shuffle', '打乱剩下的调料', 'Shuffles the remaining seasonings')}
STAFF_EN_COUNTRY = {'USA': ('美国', 'the USA'), 'Germany': ('德国', 'Germany'), 'Japan': ('日本', 'Japan'),
                    'Spain': ('西班牙', 'Spain'), 'China': ('中国', 'China'), 'UK': ('英国', 'the UK'),
                    'France': ('法国', 'France'), 'Italy': ('意大利', 'Italy'), 'Korea': ('韩国', 'Korea'),
                    'Brazil': ('巴西', 'Brazil'), 'Egypt': ('埃及', 'Egypt'), 'Russia': ('俄罗斯', 'Russia')}

FIXED = {
 '土豆田': 'Potato Field', '小麦田': 'Wheat Field', '玉米田': 'Corn Field', '办公室': 'Office', '加工区': 'Processing Area',
 '土豆田设施': 'Potato Field', '小麦田设施': 'Wheat Field', '玉米田设施': 'Corn Field', '办公室设施': 'Office',
 '土豆清洗装置': 'Potato Washer', '大麦碾粉装置': 'Grain Grinder', '玉米清洗装置': 'Corn Washer', '刮皮机器': 'Peeler',
 '叉车处': 'Forklift Depot',
 '挖土豆车效率': 'Potato Digger Speed', '挖土豆车容量': 'Potato Digger Capacity', '土豆田运输车数量': 'Potato Trucks',
 '土豆田运输车速度': 'Potato Truck Speed', '挖玉米车效率': 'Corn Digger Speed', '挖玉米车容量': 'Corn Digger Capacity',
 '玉米田运输车数量': 'Corn Trucks', '玉米田运输车速度': 'Corn Truck Speed', '挖小麦车效率': 'Wheat Digger Speed',
 '挖小麦车容量': 'Wheat Digger Capacity', '小麦田运输车数量': 'Wheat Trucks', '小麦田运输车速度': 'Wheat Truck Speed',
 '加工区运输车数量': 'Forklifts', '叉车速度': 'Forklift Speed', '叉车容量': 'Forklift Capacity',
 '土豆清洗装置效率': 'Potato Washer Speed', '玉米清洗装置效率': 'Corn Washer Speed', '大麦碾粉装置效率': 'Grinder Speed',
 '刮皮机器效率': 'Peeler Speed',
 '挖掘效率：**/秒': 'Digging: **/s', '运输车容量：**': 'Truck capacity: **', '运输车数量：**': 'Trucks: **',
 '提升运输车的行驶速度': 'Trucks drive faster', '切片机容量：**': 'Slicer capacity: **', '油炸台容量：**': 'Fryer capacity: **',
 '煤气罐效率：**/秒': 'Gas tank: **/s', '每次打包**袋': '** bags per pack', '缩短打包间隔，提升打包速度': 'Packs more often',
 '站台容量：**': 'Station capacity: **', '叉车数量：**': 'Forklifts: **', '提升叉车的行驶速度': 'Forklifts drive faster',
 '叉车容量：**': 'Forklift capacity: **', '清洗效率：**': 'Washing: **', '碾粉效率：**': 'Grinding: **',
 '刮皮效率：**': 'Peeling: **', '产品售价：**': 'Sale price: **',
 '运输车速度': 'Truck Speed', '运输车速度+**%': 'Truck speed +**%', '叉车速度+**%': 'Forklift speed +**%',
 '叉车装货速度': 'Forklift Loading', '叉车装货时间-**秒': 'Forklift loading -**s', '研究花费': 'Research Cost',
 '研究花费-**%': 'Research cost -**%', 'freecash奖励': 'Free Cash Reward', '免费金币奖励+**%': 'Free cash +**%',
 '卡车加速时间': 'Truck Boost Time', '卡车加速时间+**分钟': 'Truck boost +** min', '叉车加速时间': 'Forklift Boost Time',
 '叉车加速时间+**分钟': 'Forklift boost +** min', '双倍收益时间': 'Double Income Time',
 '双倍收益时间+**分钟': 'Double income +** min', '图鉴收益': 'Album Income', '图鉴收益上限+**': 'Album income cap +**',
 '每分钟产出**研究点': 'Makes ** research points a minute', '点击车辆加速': 'Tap vehicles to speed them up',
 '赚取金币': 'Earn coins', '花费金币': 'Spend coins',
}
DES_ZH = {
 '土豆田设施_Des': '挖掘机在田里挖土豆，运输车把土豆送到加工区。', '小麦田设施_Des': '收割小麦，运到加工区碾成粉。',
 '玉米田设施_Des': '采摘玉米，运到加工区清洗。', '办公室设施_Des': '管理叉车，叉车把成箱的薯片运上货船或火车。',
 '土豆清洗装置_Des': '把运来的土豆洗干净。', '大麦碾粉装置_Des': '把小麦碾成粉。', '玉米清洗装置_Des': '把运来的玉米洗干净。',
 '刮皮机器_Des': '给土豆刮皮，再分给各条流水线。', '叉车处_Des': '叉车在这里待命。',
}
DES_EN = {
 '土豆田设施_Des': 'Diggers dig potatoes and trucks bring them to the processing area.',
 '小麦田设施_Des': 'Harvests wheat and brings it to be ground.', '玉米田设施_Des': 'Picks corn and brings it to be washed.',
 '办公室设施_Des': 'Runs the forklifts that carry boxes of chips to the ship or the train.',
 '土豆清洗装置_Des': 'Washes the potatoes that arrive.', '大麦碾粉装置_Des': 'Grinds the wheat into flour.',
 '玉米清洗装置_Des': 'Washes the corn that arrives.', '刮皮机器_Des': 'Peels potatoes and shares them among the lines.',
 '叉车处_Des': 'Forklifts wait here.',
}
LINE_SKILL = {'切片机容量': 'Slicer Capacity', '油炸台容量': 'Fryer Capacity', '煤气罐效率': 'Gas Tank Output',
              '打包数量': 'Bags per Pack', '打包效率': 'Packing Speed', '站台容量': 'Station Capacity'}
ALBUM = {r['ID']: r for r in json.load(open(os.path.join(ROOT, 'data/JsonData/Album.json')))}
STAFF = {r['ID']: r for r in json.load(open(os.path.join(ROOT, 'data/JsonData/Staff.json')))}
RARITY_ZH = {1: '普通', 2: '稀有', 3: '史诗', 4: '传说'}
RARITY_EN = {1: 'common', 2: 'rare', 3: 'epic', 4: 'legendary'}


def english_of(key):
    """English text of a Chinese key or phrase; None when unknown."""
    if key in FIXED: return FIXED[key]
    if key in DES_EN: return DES_EN[key]
    m = re.fullmatch(r'流水线(\d)', key)
    if m: return 'Line %d' % (int(m.group(1)) + 1)
    m = re.fullmatch(r'流水线(\d)_Des', key)
    if m: return 'Slices, fries and packs chips into boxes for line %d.' % (int(m.group(1)) + 1)
    m = re.fullmatch(r'流水线(\d)(%s)' % '|'.join(LINE_SKILL), key)
    if m: return 'Line %d %s' % (int(m.group(1)) + 1, LINE_SKILL[m.group(2)])
    m = re.fullmatch(r'产品(\d)价格', key)
    if m: return 'Product %s Price' % m.group(1)
    m = re.fullmatch(r'流水线(\d)收益', key)
    if m: return 'Line %s Income' % m.group(1)
    m = re.fullmatch(r'流水线(\d)收益\+\*\*%', key)
    if m: return 'Line %s income +**%%' % m.group(1)
    m = re.fullmatch(r'Chip(\d+)_(\d+)_Des', key)
    if m:
        r = ALBUM.get('Chip%s_%s' % m.groups())
        if r: return 'Crisp chips seasoned with %s.' % ' and '.join(SEASON[s][0].lower() for s in r['Stuff'])
    m = re.fullmatch(r'(staff_\d+)_Des', key)
    if m and m.group(1) in STAFF:
        r = STAFF[m.group(1)]
        return '%s from %s, a %s worker who finds research points on the line.' % (
            r['Name'], STAFF_EN_COUNTRY[r['Country']][1], RARITY_EN[r['Rarity']])
    m = re.fullmatch(r'升级(.+)', key)
    if m and english_of(m.group(1)): return 'Upgrade ' + english_of(m.group(1))
    m = re.fullmatch(r'建造流水线(\d)', key)
    if m: return 'Build line %d' % (int(m.group(1)) + 1)
    m = re.fullmatch(r'研发口味(Chip\d+_\d+)', key)
    if m and m.group(1) in ALBUM: return 'Research ' + ALBUM[m.group(1)]['ChipName']
    m = re.fullmatch(r'累计完成(\d+)个任务', key)
    if m: return 'Complete %s tasks' % m.group(1)
    m = re.fullmatch(r'第(\d+)天', key)
    if m: return 'Day ' + m.group(1)
    if key in SEASON: return SEASON[key][0]
    m = re.fullmatch(r'(.+)_Des', key)
    if m and m.group(1) in SEASON: return 'A seasoning for the chips: %s.' % SEASON[m.group(1)][0].lower()
    m = re.fullmatch(r'饮料(\d+)', key)
    if m: return DRINKS_EN[int(m.group(1)) - 1]
    m = re.fullmatch(r'饮料(\d+)_Des', key)
    if m: return 'A drink to go with the chips: %s.' % DRINKS_EN[int(m.group(1)) - 1].lower()
    if key in PROPS: return PROPS[key][0]
    m = re.fullmatch(r'(.+)_Des', key)
    if m and m.group(1) in PROPS: return PROPS[m.group(1)][2]
    return CODE_EN.get(key)


def chinese_of(key):
    if key in DES_ZH: return DES_ZH[key]
    m = re.fullmatch(r'流水线(\d)_Des', key)
    if m: return '第%d条流水线：切片、油炸、打包，把薯片装箱。' % (int(m.group(1)) + 1)
    m = re.fullmatch(r'Chip(\d+)_(\d+)_Des', key)
    if m:
        r = ALBUM.get('Chip%s_%s' % m.groups())
        if r: return '用' + '、'.join(r['Stuff']) + '调味的香脆薯片。'
    m = re.fullmatch(r'(staff_\d+)_Des', key)
    if m and m.group(1) in STAFF:
        r = STAFF[m.group(1)]
        return '来自%s的%s员工%s，会在流水线上找到研究点。' % (STAFF_EN_COUNTRY[r['Country']][0], RARITY_ZH[r['Rarity']], r['Name'])
    m = re.fullmatch(r'(.+)_Des', key)
    if m and m.group(1) in SEASON: return SEASON[m.group(1)][1]
    m = re.fullmatch(r'饮料(\d+)', key)
    if m: return DRINKS_ZH[int(m.group(1)) - 1]
    m = re.fullmatch(r'饮料(\d+)_Des', key)
    if m: return '配薯片的饮料：%s。' % DRINKS_ZH[int(m.group(1)) - 1]
    m = re.fullmatch(r'(.+)_Des', key)
    if m and m.group(1) in PROPS: return PROPS[m.group(1)][1]
    if key in PROPS: return {'插槽': '加格子', '灯泡': '提示'}.get(key, key)
    # Line IDs count from 0; the player counts lines from 1 (research rows already do).
    if re.match(r'(升级|建造)?流水线\d(?!收益)', key):
        return re.sub(r'流水线(\d)', lambda m: '流水线%d' % (int(m.group(1)) + 1), key, count=1)
    return CODE_ZH.get(key, key)


# Texts the code and assets use (keys that are plain Chinese phrases show as themselves in Chinese).
CODE_EN = {
 '未加载广告': 'The offer is not ready yet', '你需要解锁对应流水线': 'Unlock the matching line first', '免费领取': 'Claim for free',
 '未解锁': 'Locked', '已满级': 'Max level', '钻石不足': 'Not enough diamonds', '观看广告免费获得钻石': 'Watch an ad for free diamonds',
 '今日剩余次数': 'Left today', '不了，谢谢': 'No, thanks', '金币不足': 'Not enough coins',
 '观看广告免费获得金币': 'Watch an ad for free coins', '设施升级': 'Facility Upgrade', '升级': 'Upgrade', '员工': 'Staff',
 '研究': 'Research', '加载中': 'Loading',
 '存档无法写入,本次进度不会保存': 'The save cannot be written: progress of this session will not be kept',
 '存档写入失败,正在重试': 'Saving failed: retrying', '存档已恢复保存': 'Saving works again',
}
CODE_ZH = {}
# The research panel.
CODE_EN.update({'普通研究': 'Common', '史诗研究': 'Epic', '今日免费研究': 'Free research today', '免费研究': 'Free',
                '免费金币奖励': 'Free Cash Reward'})

# The first-play guide's lines and the tutorial pages' labels: key -> (Chinese, English).
GUIDE = {
 'Guide_Name': ('厂长', 'Factory Boss'),
 'Guide_TapToContinue': ('点击继续', 'Tap to continue'),
 'Guide_Skip': ('跳过', 'Skip'),
 'Guide_TapCar': ('点击车辆加速', 'Tap the car to speed it up'),
 'Guide_WakeCar': ('车辆睡着了，点一下叫醒它', 'A car fell asleep: tap to wake it'),
 'Guide_Welcome': ('欢迎来到你的薯片工厂！我来带你看看这里是怎么运转的。', 'Welcome to your chips factory! Let me show you how it runs.'),
 'Guide_Digger': ('挖土豆车在田里挖土豆，运输车把土豆送去工厂。点一下运输车，让它跑得更快！', 'The digger digs potatoes and the car carries them to the factory. Tap the car to make it go faster!'),
 'Guide_Machines': ('机器会清洗、刮皮、切片、油炸，再把薯片打包装箱。', 'The machines wash, peel, slice and fry the potatoes, then pack the chips into boxes.'),
 'Guide_Forklift': ('叉车把装好的箱子运到货轮上卖掉。', 'The forklift takes the full boxes to the ship and sells them.'),
 'Guide_FirstSale': ('第一笔收入到账了！再送你一些金币，去升级机器吧。', 'Your first sale is in! Here are some coins: go and upgrade a machine.'),
 'Guide_Done': ('做得好！继续赚钱、升级，让工厂越做越大吧！', 'Well done! Keep earning and upgrading to grow your factory!'),
 'Guide_Order': ('第二条流水线开工了！现在可以接火车订单：把订单要的薯片送上火车，就能拿到丰厚的奖励。', 'Your second line is running! Now you can take train orders: load the chips an order asks for onto the train for a big reward.'),
}
for _k, (_zh, _en) in GUIDE.items():
    CODE_EN[_k] = _en
    CODE_ZH[_k] = _zh

# The offer pages and the offline-income page: key -> (Chinese, English). "**" and "*" are filled in by the
# code. The two boost keys are named the other way round from the pages that use them: the transport-car
# page shows the first, the forklift page the second, so each translation speaks of its own page's vehicles.
OFFER_PAGES = {
 '免费金币': ('免费金币', 'Free Coins'),
 '免费钻石': ('免费钻石', 'Free Diamonds'),
 '运输车加速': ('运输车加速', 'Truck Boost'),
 '叉车加速': ('叉车加速', 'Forklift Boost'),
 '免费加速': ('免费加速', 'Boost for free'),
 '双倍收益': ('双倍收益', 'Double Income'),
 '每看3次额外获得20钻石': ('每看3次额外获得20钻石', 'Every 3rd time: +20 diamonds'),
 '离线收益': ('离线收益', 'Offline Income'),
 '双倍领取': ('双倍领取', 'Claim x2'),
 '领取': ('领取', 'Claim'),
 '持续十分钟': ('每次增加**分钟双倍收益', 'Each time adds ** min of double income'),
 '增加叉车50%速度持续5分钟': ('运输车加速行驶，持续**分钟', 'Trucks drive faster for ** min'),
 '增加运输车50%速度持续5分钟': ('叉车加速行驶，持续**分钟', 'Forklifts drive faster for ** min'),
 '最大十小时': ('最多累计10小时', 'Up to 10 hours'),
 '工厂离线时间': ('你离开超过*分钟，工厂一直在生产！', 'You were away over * min and the factory kept working!'),
}
for _k, (_zh, _en) in OFFER_PAGES.items():
    CODE_EN[_k] = _en
    CODE_ZH[_k] = _zh

# The order panel's texts: key -> (Chinese, English). "订单刷新" keeps "**" where the seconds go.
ORDER = {
 '订单刷新': ('新订单 ** 后送达', 'New orders in **'), '火车订单': ('火车订单', 'Train Orders'),
 '金币订单': ('金币订单', 'Coins'), '钻石订单': ('钻石订单', 'Diamonds'), '宝箱订单': ('宝箱订单', 'Chest'),
 '订单奖励': ('订单奖励', 'Reward'), '需要薯片': ('需要的薯片', 'Chips wanted'), '接受订单': ('接受订单', 'Accept'),
 '免费接受': ('免费接受', 'Accept free'), '叉车正在把薯片送上火车': ('叉车正在把薯片送上火车', 'Forklifts are loading the train'),
 '放弃订单': ('放弃订单', 'Give up'), '订单已完成': ('订单已完成！', 'Order complete!'), '领取': ('领取', 'Claim'),
 '双倍领取': ('双倍领取', 'Claim x2'), '新订单正在路上': ('新订单正在路上', 'New orders are on the way'),
 '立即刷新': ('立即刷新', 'Refresh now'), '免费刷新': ('免费刷新', 'Free refresh'),
}
for _k, (_zh, _en) in ORDER.items():
    CODE_EN[_k] = _en
    CODE_ZH[_k] = _zh

# The head-up display's buttons and the piggy-bank panels: key -> (Chinese, English).
HUD = {
 '你需要解锁流水线2': ('你需要先解锁流水线2', 'Unlock line 2 first'),
 '每日奖励': ('每日奖励', 'Daily'),
 '在线奖励': ('在线奖励', 'Online'),
 '商店': ('商店', 'Shop'),
 '免费宝箱': ('免费宝箱', 'Free Chest'),
 '存钱罐': ('存钱罐', 'Piggy Bank'),
 '存钱罐说明': ('存钱罐说明', 'About the Piggy Bank'),
 '砸开倒计时': ('可砸开倒计时', 'Breaks open in'),
 '每次花费都有一部分存进存钱罐': ('每次花费都有一部分存进存钱罐', 'Part of everything you spend goes in'),
 '看广告': ('看广告', 'Watch ad'),
 '砸开存钱罐': ('砸开存钱罐', 'Break it open'),
 '倒计时未结束': ('倒计时还没结束', 'Not ready yet: wait for the countdown'),
 '当前等级上限': ('当前等级上限', 'Caps at this level'),
 'Guide_FreeChest': ('左上角的宝箱每五分钟免费开一次，右边的按钮通往存钱罐和更多玩法。', 'The chest at the top left opens for free every five minutes; the buttons on the right lead to the piggy bank and more.'),
 '说明2': ('你花费的金币和钻石有三成会存进存钱罐。每升一级，上限增加**金币和##钻石。看完广告、倒计时结束后就能砸开，取出全部金币和钻石。',
         'Three tenths of the coins and diamonds you spend go into the bank. Each level adds room for ** coins and ## diamonds. Watch the ads and wait for the countdown, then break it open to take everything inside.'),
}
for _k, (_zh, _en) in HUD.items():
    CODE_EN[_k] = _en
    CODE_ZH[_k] = _zh

SCAN_DIRS = ['framework', 'world', 'interface', 'economy', 'tutorial', 'puzzle', 'offers', 'app', 'assets']
PATTERNS = [re.compile(r'AsLocalization\(\s*"((?:[^"\\]|\\.)*)"'), re.compile(r'ShowTips\(\s*"((?:[^"\\]|\\.)*)"'),
            re.compile(r'ChangeKey\(\s*"((?:[^"\\]|\\.)*)"'), re.compile(r'GetValue\(\s*"((?:[^"\\]|\\.)*)"'),
            # toast keys kept as named constants: `kSomethingTip = "..."`
            re.compile(r'\bk\w*Tip\s*=\s*"((?:[^"\\]|\\.)*)"')]
JSON_KEY = re.compile(r'"Key"\s*:\s*"((?:[^"\\]|\\.)*)"')
DIALOGUE_KEY = re.compile(r'"DialogeKey"\s*:\s*"((?:[^"\\]|\\.)*)"')


def code_keys():
    keys = []
    for d in SCAN_DIRS:
        for base, _, files in os.walk(os.path.join(ROOT, d)):
            for f in sorted(files):
                path = os.path.join(base, f)
                if not f.endswith(('.cpp', '.h', '.json')): continue
                text = open(path, encoding='utf-8', errors='replace').read()
                pats = PATTERNS + ([JSON_KEY] if f.endswith('.json') and 'LocalizationText' in text else [])
                if f.endswith('.json'): pats = pats + [DIALOGUE_KEY]
                for p in pats:
                    for m in p.finditer(text):
                        k = m.group(1)
                        if k and k not in keys: keys.append(k)
    return keys


def main():
    rows = json.load(open(OUT, encoding='utf-8')) if os.path.exists(OUT) else []
    have = {r['Key'] for r in rows}
    table_keys = subprocess.run([sys.executable, os.path.join(ROOT, 'tools/gen_tables.py'), '--keys'],
                                capture_output=True, text=True, check=True).stdout.split('\n')
    missing = []
    for k in [k for k in table_keys if k] + code_keys():
        if k in have: continue
        en = english_of(k)
        if en is None:
            missing.append(k)
            continue
        row = {c: '' for c in COLS}
        row.update(Key=k, English=en, Chinese=chinese_of(k))
        rows.append(row)
        have.add(k)
    with open(OUT, 'w', encoding='utf-8') as f:
        f.write(json.dumps(rows, ensure_ascii=False, indent=2) + '\n')
    print(len(rows), 'rows;', len(missing), 'without English:')
    for k in missing: print('  ', k)


if __name__ == '__main__':
    main()
