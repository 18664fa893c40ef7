#!/usr/bin/env python3
"""Writes assets/Atlases/<AtlasType>.json: every sprite the game names, drawn as a shape with an emoji or text
glyph. Reads the tables in data/JsonData for their icon names. Run from anywhere: python3 tools/gen_atlases.py"""
import json, os, subprocess, colorsys
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, 'data', 'JsonData')
OUT = os.path.join(ROOT, 'assets', 'Atlases')
os.makedirs(OUT, exist_ok=True)
cs=subprocess.run(['fc-query','--format=%{charset}','/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf'],capture_output=True,text=True).stdout.split()
ranges=[]
for r in cs:
    a,_,b=r.partition('-'); ranges.append((int(a,16),int(b or a,16)))
def has(cp): return any(a<=cp<=b for a,b in ranges)
def load(n): return json.load(open(f'{DATA}/{n}.json'))
missing=set()
def E(s):
    for ch in s:
        cp=ord(ch)
        if cp in (0xfe0f,0x200d): continue
        if cp>=0x2000 and not has(cp): missing.add(s)
    return s

def hexc(r,g,b): return '#%02x%02x%02x'%(int(r*255),int(g*255),int(b*255))
def shade(h,f):
    h=h.lstrip('#'); r,g,b=[int(h[i:i+2],16)/255 for i in (0,2,4)]
    return hexc(min(1,r*f),min(1,g*f),min(1,b*f))
def hue(i,n,s=0.55,v=0.92): return hexc(*colorsys.hsv_to_rgb((i/n)%1,s,v))

def icon(glyph, bg=None, shape='circle', size=128, scale=0.66, extra=None, gray=False):
    d={'shape': 'icon' if bg is None else shape, 'size':[size,size] if isinstance(size,int) else size}
    if bg:
        d['fill']=shade(bg,1.08); d['fill2']=shade(bg,0.88); d['outline']=shade(bg,0.62); d['outlineWidth']=5
        if shape=='rounded': d['radius']=28
    g=[{'text':E(glyph),'scale':scale if bg else 0.9}]
    if extra: g+=extra
    d['glyph']=g
    if gray: d['gray']=True
    return d
def label(text, color='#ffffff', scale=0.3, offset=(0,0.32), bold=True):
    return {'text':text,'color':color,'scale':scale,'offset':list(offset),'bold':bold,'outline':'#00000099'}
def button(c, glyph=None, size=(240,96), text=None):
    d={'shape':'rounded','size':list(size),'fill':shade(c,1.05),'fill2':shade(c,0.85),'outline':shade(c,0.6),
       'outlineWidth':4,'radius':30,'bevel':8,'slice':36}
    g=[]
    if glyph: g.append({'text':E(glyph),'scale':0.55})
    if text: g.append({'text':text,'scale':0.42,'bold':True,'outline':shade(c,0.5)})
    if g: d['glyph']=g
    return d
def panel(fill, fill2, outline, radius=40, slice_=48, w=300, h=300, ow=6):
    return {'shape':'rounded','size':[w,h],'fill':fill,'fill2':fill2,'outline':outline,'outlineWidth':ow,'radius':radius,'slice':slice_}
def bar(c, w=300, h=40):
    return {'shape':'pill','size':[w,h],'fill':shade(c,1.1),'fill2':shade(c,0.85),'outline':shade(c,0.6),'outlineWidth':3,'slice':[h//2,h//2,h//2,h//2]}

GREEN='#5cc95a'; YELLOW='#ffc93c'; GREY='#b8bec6'; BLUE='#4a9df0'; RED='#f0584a'; ORANGE='#ff9a3c'; PURPLE='#a66be0'
MONEY=('💰','#ffd34d'); DIAMOND=('💎','#7fd3ff'); RPOINT=('🧪','#b38cff')
def currency(grey=False):
    return {'Img_money':icon('💰'),'Img_diamond':icon('💎'),'Img_rpoint':icon('🧪'),'Img_chest':icon('🎁'),'Img_box':icon('📦')}

# Per-line look of the chips: lines 1..7 (potato lines 1,2,3,7; corn lines 4,5,6).
LINE_COLORS=['#f6c344','#ef8a3c','#e4584a','#f2d64b','#8fcf5b','#5fb0e6','#b07ad9']
LINE_CROP=['🥔','🥔','🥔','🌽','🌽','🌽','🥔']
ING=[('Peanut Butter','🥜'),('Potato Flake','🥔'),('Sea Salt','🌊'),('Black Pepper','🫙'),('Sweet Chili','🌶️'),('Italian Herb','🌿'),
     ('Mixed Spice','✨'),('House Spice','⭐'),('Old Bay','🦀'),('Brown Sugar','🍬'),('Chili Seed','🌶️'),('Lemon Zest','🍋'),
     ('Purple Yam','🍠'),('Golden Oil','🌻'),('Olive Oil','🫒'),('Cider Vinegar','🍎'),
     ('Salt','🧂'),('Vinegar','🍶'),('Garlic','🧄'),('BBQ','🍖'),('Smoky','🔥'),('Onion','🧅'),('Sweet','🍭'),('Peppercorn','🫑'),
     ('Steak','🥩'),('Cauliflower','🥦'),('Spice','🌶️'),('Island','🏝️'),('Chili','🌶️'),('Lemon','🍋'),('Tomato','🍅'),('Cheese','🧀'),
     ('Mint','🍃'),('Cheddar','🧀'),('Lime','🍈'),('Nori','🍙'),('Seaweed','🌊'),('Veggie','🥕'),('Butter','🧈'),('Chicken','🍗'),
     ('Scallion','🧅'),('Cinnamon','🪵'),('Jalapeno','🌶️'),('Lemongrass','🌾'),('Yogurt','🥛'),('Honey','🍯'),('Balsamic','🍇'),
     ('Crab','🦀'),('Mustard','🌭'),('Dill','🌿'),('Kimchi','🥬'),('Crayfish','🦞')]
def ingredient(name):
    for k,e in ING:
        if name.startswith(k): return e
    return '🍟'

atlases={k:{} for k in ['UIAtlas','IconAtlas','RewardAtlas','OrderAtlas','ChipsIconAtlas','StaffAtlas','TaskActivity','MiniGameAtlas']}

# ---------------- UIAtlas: panels, buttons, bars, HUD, skill and equipment icons
ui=atlases['UIAtlas']
ui.update(currency())
ui.update({
 'Img_white':{'shape':'rect','size':[16,16],'fill':'#ffffff'},
 'Img_circle':{'shape':'circle','size':[64,64],'fill':'#ffffff'},
 'Img_mask':{'shape':'rect','size':[16,16],'fill':'#000000b0'},
 'Img_panel':panel('#fff8ec','#f3e3c8','#b88a55'),
 'Img_panel_dark':panel('#3b4a6b','#2a3550','#1b233a'),
 'Img_panel_blue':panel('#6fb6ff','#3f86e0','#2a5fa8'),
 'Img_panel_header':{'shape':'rounded','size':[300,110],'fill':'#ffb340','fill2':'#f08a1c','outline':'#b35f10','outlineWidth':5,'radius':36,'bevel':8,'slice':44},
 'Img_panel_inner':panel('#fbeeda','#f5e2c2','#e0c49a',radius=26,slice_=32,w=200,h=200,ow=3),
 'Img_row':panel('#ffffff','#f1f1f1','#d7c7ae',radius=22,slice_=28,w=200,h=120,ow=3),
 'Img_tips':{'shape':'pill','size':[400,90],'fill':'#000000c0','slice':[45,45,45,45]},
 'Img_bubble':{'shape':'rounded','size':[200,140],'fill':'#ffffff','fill2':'#f0f0f0','outline':'#8a8a8a','outlineWidth':4,'radius':40,'slice':44},
 'Img_bubble_green':{'shape':'rounded','size':[200,140],'fill':'#8ee07a','fill2':'#58b947','outline':'#2f7d25','outlineWidth':4,'radius':40,'slice':44},
 'Img_bubble_locked':{'shape':'rounded','size':[200,140],'fill':'#d0d4da','fill2':'#a9aeb6','outline':'#6d737b','outlineWidth':4,'radius':40,'slice':44,'glyph':[{'text':'🔒','scale':0.5}]},
 'Bt_green':button(GREEN),'Bt_yellow':button(YELLOW),'Bt_grey':button(GREY),'Bt_blue':button(BLUE),'Bt_red':button(RED),'Bt_orange':button(ORANGE),'Bt_purple':button(PURPLE),
 'Bt_close':{'shape':'circle','size':[96,96],'fill':'#ff7a6b','fill2':'#e04436','outline':'#ffffff','outlineWidth':6,'glyph':[{'text':'✕','scale':0.55,'bold':True}]},
 'Bt_back':{'shape':'circle','size':[96,96],'fill':'#6fb6ff','fill2':'#3f86e0','outline':'#ffffff','outlineWidth':6,'glyph':[{'text':'←','scale':0.55,'bold':True}]},
 'Bt_ad':button(GREEN,'🎬'),
 'Bt_free':button(GREEN,None,text='FREE'),
 'Img_bar_bg':bar('#5a4a3a'),'Img_bar_fill':bar('#6bd35a'),'Img_bar_fill_yellow':bar('#ffd23c'),'Img_bar_fill_blue':bar('#53b4ff'),'Img_bar_fill_red':bar('#ff6b5e'),
 'Img_ring':{'shape':'ring','size':[128,128],'fill':'#ffd23c','ringWidth':14},
 'Img_ring_bg':{'shape':'ring','size':[128,128],'fill':'#00000066','ringWidth':14},
 'Img_star':icon('⭐'),'Img_star_empty':icon('⭐',gray=True),'Img_stargrey':icon('⭐',gray=True),
 'Img_lock':icon('🔒'),'Img_check':icon('✅'),'Img_arrow_up':icon('⬆️'),'Img_finger':icon('👆'),'Img_warning':icon('⚠️'),
 'Img_time':icon('⏱️'),'Img_red_dot':{'shape':'circle','size':[40,40],'fill':'#ff3b30','outline':'#ffffff','outlineWidth':4},
 'Img_loading_bg':{'shape':'rect','size':[64,64],'fill':'#ffd36b','fill2':'#f59a2c'},
 'Img_logo':{'shape':'rounded','size':[600,240],'fill':'#ffcf40','fill2':'#f08a1c','outline':'#8a4b0c','outlineWidth':8,'radius':60,
             'glyph':[{'text':'🥔 薯片工厂','scale':0.4,'bold':True,'outline':'#8a4b0c'}]},
 'Img_jzsj_sj':icon('⬆️', GREEN),
})
# HUD buttons
for name,g,c in [('Bt_settings','⚙️','#8fa3b8'),('Bt_shop','🏪','#ff9a3c'),('Bt_album','📖','#5fb0e6'),('Bt_staff','👷','#8fcf5b'),
                 ('Bt_research','🔬','#a66be0'),('Bt_task','📋','#ffc93c'),('Bt_piggy','🐷','#ff8fb0'),('Bt_chest','🎁','#e4584a'),
                 ('Bt_order','🚂','#4a9df0'),('Bt_daily','📅','#ff9a3c'),('Bt_online','⏰','#5fb0e6'),('Bt_activity','🏆','#ffc93c'),
                 ('Bt_ad_truck','🚚','#5cc95a'),('Bt_ad_forklift','🏗️','#5cc95a'),('Bt_ad_double','💸','#ffc93c'),
                 ('Bt_ad_diamond','💎','#7fd3ff'),('Bt_ad_cash','💵','#8fcf5b'),('Bt_minigame','🧩','#a66be0'),('Bt_gm','🛠️','#8a8a8a'),
                 ('Bt_rate','👍','#ffc93c'),('Bt_sound','🔊','#5fb0e6'),('Bt_music','🎵','#5fb0e6'),('Bt_vibrate','📳','#5fb0e6')]:
    ui[name]=icon(g,c,shape='rounded',size=128,scale=0.6)
for k in range(1,8):
    ui[f'Img_jzsj_p{k}']={'shape':'pill','size':[120,56],'fill':shade(LINE_COLORS[k-1],1.05),'fill2':shade(LINE_COLORS[k-1],0.85),
        'outline':shade(LINE_COLORS[k-1],0.6),'outlineWidth':3,'glyph':[{'text':f'🏭{k}','scale':0.62,'bold':True,'outline':'#00000088'}]}
# Skill icons (+ "grey" locked look) and equipment icons
SKILL={'car_count':'🚚','car_speed':'💨','corn_washer':'🌽','dig_capacity':'⛏️','dig_efficiency':'🚜','forklift_capacity':'📦',
       'forklift_count':'🏗️','forklift_speed':'⚡','fryer':'🍳','gas':'🔥','pack_count':'🛍️','pack_speed':'⏩','peeler':'🥔',
       'potato_washer':'💧','slicer':'🔪','station':'🏁','wheat_grinder':'🌾'}
for r in load('EquipSkill'):
    n=r['IconName']; key=n.replace('Img_skill_','')
    if key.startswith('price_'):
        k=int(key.split('_')[1]); d=icon('💰',LINE_COLORS[k-1],shape='rounded',extra=[label(str(k))])
    else:
        d=icon(SKILL.get(key,'⚙️'),'#7fc4ff',shape='rounded')
    ui[n]=d; ui[n+'grey']=dict(d,gray=True)
EQ={'corn_field':'🌽','corn_washer':'💧','forklift_station':'🏗️','office':'🏢','peeler':'🥔','potato_field':'🥔',
    'potato_washer':'💧','wheat_field':'🌾','wheat_grinder':'⚙️'}
for r in load('Equipment'):
    n=r['IconName']; key=n.replace('Img_eq_','')
    if key.startswith('line_'):
        k=int(key.split('_')[1]); ui[n]=icon('🏭',LINE_COLORS[k],shape='rounded',extra=[label(str(k+1))])
    else: ui[n]=icon(EQ.get(key,'🏭'),'#9bd08a',shape='rounded')
TASK={'Img_task_tap':'👆','Img_task_earn':'💰','Img_task_spend':'🛒','Img_task_build':'🔨'}
for r in load('Task'):
    if r['Type']!=6: ui.setdefault(r['IconName'], icon(TASK.get(r['IconName'],'📋'),'#ffe08a',shape='rounded'))
for r in load('OnlineReward'):
    for rd in r.get('RewardDatas',[]): ui.setdefault(rd['IconName'], icon('💰' if 'money' in rd['IconName'] else '💎'))

# ---------------- IconAtlas: research and generic icons
ia=atlases['IconAtlas']; ia.update(currency())
RES={'album':'📖','cost':'🏷️','double_income':'💸','forklift_boost':'🚀','forklift_loading':'📦','forklift_speed':'🏗️',
     'freecash':'💵','truck_boost':'🚀','truck_speed':'🚚'}
for r in load('Research'):
    n=r['IconName']; key=n.replace('Img_research_','')
    if key.startswith('line_'):
        k=int(key.split('_')[1]); ia[n]=icon('📈',LINE_COLORS[k-1],shape='rounded',extra=[label(str(k))])
    else: ia[n]=icon(RES.get(key,'🔬'),'#c9a8ff',shape='rounded')
ia['Img_research']=icon('🔬','#c9a8ff',shape='rounded')

# ---------------- RewardAtlas
ra=atlases['RewardAtlas']; ra.update(currency())
ra.update({'Img_reward_money':icon('💰','#ffe08a',shape='rounded'),'Img_reward_diamond':icon('💎','#aee6ff',shape='rounded'),
           'Img_reward_diamond_big':icon('💎','#aee6ff',shape='rounded',extra=[{'text':'💎','scale':0.35,'offset':[0.25,0.22]}]),
           'Img_ty_cash4':icon('💵'),'Img_ty_zuan4':icon('💎'),'Img_ty_box':icon('📦'),
           'Img_reward_bg':panel('#fff3d6','#ffe0a0','#d89a3c',radius=30,slice_=36,w=200,h=240,ow=4),
           'Img_reward_got':{'base':'Img_reward_bg','gray':True,'glyph':[{'text':'✅','scale':0.35}]}})
for r in load('DailyReward'):
    for rd in r.get('RewardDatas',[]): ra.setdefault(rd['IconName'], icon('💰' if 'money' in rd['IconName'] else '💎'))

# ---------------- OrderAtlas
oa=atlases['OrderAtlas']; oa.update(currency())
oa.update({'Bt_zy_blue':icon('🚂','#4a9df0',shape='rounded',size=140,scale=0.62),
           'Bt_zy_grey':icon('🚂','#b8bec6',shape='rounded',size=140,scale=0.62,gray=True),
           'Img_dd_role1':icon('🤵','#ffe08a',size=160),'Img_dd_role2':icon('👸','#aee6ff',size=160),'Img_dd_role3':icon('🧔','#c8e6a0',size=160),
           'Img_ty_cash4':icon('💵'),'Img_ty_zuan4':icon('💎'),'Img_ty_box':icon('📦'),
           'Img_order_bg':panel('#fff8ec','#f3e3c8','#b88a55',radius=30,slice_=36,w=240,h=300,ow=4),
           'Img_order_done':icon('✅')})
for k in range(1,8):
    oa[f'Img_dd_sp{k}']={'shape':'rounded','size':[120,150],'fill':shade(LINE_COLORS[k-1],1.1),'fill2':shade(LINE_COLORS[k-1],0.8),
        'outline':shade(LINE_COLORS[k-1],0.55),'outlineWidth':5,'radius':26,'glyph':[{'text':LINE_CROP[k-1],'scale':0.45,'offset':[0,-0.08]},label(f'L{k}',scale=0.26,offset=(0,0.32))]}
for r in load('Album'):
    rd=r.get('Reward') or {}
    if rd.get('IconName'): oa.setdefault(rd['IconName'], icon('💰' if 'money' in rd['IconName'] else '💎'))

# ---------------- ChipsIconAtlas: the album's 70 flavours in three looks
ca=atlases['ChipsIconAtlas']
for r in load('Album'):
    k,n=[int(x) for x in r['ID'][4:].split('_')]
    c=LINE_COLORS[k-1]; e=ingredient(r.get('ChipName',''))
    ca[r['IconName']]={'shape':'rounded','size':[200,240],'fill':shade(c,1.12),'fill2':shade(c,0.8),'outline':shade(c,0.5),'outlineWidth':6,'radius':44,
        'glyph':[{'text':E(e),'scale':0.4,'offset':[0,-0.06]},{'text':LINE_CROP[k-1],'scale':0.18,'offset':[0.3,0.33]},label(f'{k}-{n}',scale=0.14,offset=(-0.25,0.36))]}
    ca[r['FlavourIconName']]=icon(e,c,size=128,scale=0.6)
    ca[r['CodexIconName']]={'shape':'rounded','size':[160,160],'fill':shade(c,1.1),'fill2':shade(c,0.85),'outline':shade(c,0.55),'outlineWidth':5,'radius':30,
        'glyph':[{'text':E(e),'scale':0.55,'offset':[0,-0.06]},label(f'{k}-{n}',scale=0.22,offset=(0,0.34))]}
for r in load('Task'):
    if r['Type']==6: assert r['IconName'] in ca, r['IconName']

# ---------------- StaffAtlas
sa=atlases['StaffAtlas']; sa['Img_diamond']=icon('💎'); sa['Img_money']=icon('💰')
RAR=['#9fb4c8','#6fcf6a','#b07ad9','#ffc23c']
PEOPLE=['👷','🧑','👩','👨','🧔','👵','👴','🧕','👲','🤵','👸','🤴']
for i,r in enumerate(load('Staff')):
    sa[r['IconName']]=icon(PEOPLE[i%len(PEOPLE)],RAR[(r.get('Rarity',1)-1)%4],size=200,scale=0.62)
for q in range(1,5):
    c=RAR[q-1]
    sa[f'Img_yg_card{q}']=panel(shade(c,1.15),shade(c,0.8),shade(c,0.5),radius=36,slice_=44,w=240,h=320,ow=6)
    sa[f'Img_yg_title{q}']={'shape':'pill','size':[240,64],'fill':shade(c,1.0),'fill2':shade(c,0.75),'outline':shade(c,0.45),'outlineWidth':4,'slice':[32,32,32,32]}
    sa[f'Img_yg_rate{q}']={'shape':'rounded','size':[260,72],'fill':shade(c,1.0),'fill2':shade(c,0.75),'outline':shade(c,0.45),'outlineWidth':4,'radius':20,'bevel':6,'slice':30}
    sa[f'Img_shop_kp{q}']={'shape':'pill','size':[120,52],'fill':shade(c,1.0),'fill2':shade(c,0.78),'outline':'#ffffff','outlineWidth':3,'slice':[26,26,26,26]}
    sa[f'Img_yg_kadi{q}']={'shape':'circle','size':[80,80],'fill':shade(c,1.05),'fill2':shade(c,0.75),'outline':'#ffffff','outlineWidth':4,'glyph':[{'text':'★','scale':0.55,'color':'#ffffff'}]}
    sa[f'Img_shop_box{q}']=icon('🎁',RAR[q-1],shape='rounded',size=200,scale=0.62,extra=[{'text':'⭐'*q,'scale':0.14,'offset':[0,0.36]}])
sa['Img_staff_empty']=icon('➕','#d0d4da',size=200,scale=0.4)

# ---------------- TaskActivity
ta=atlases['TaskActivity']
ta.update({'Img_hd_card1':panel('#fff8ec','#f3e3c8','#b88a55',radius=30,slice_=36,w=200,h=240,ow=4),
           'Img_hd_card2':panel('#d9f7c9','#a8e38e','#4f9a35',radius=30,slice_=36,w=200,h=240,ow=4),
           'Img_hd_bar_bg':bar('#5a4a3a'),'Img_hd_bar_fill':bar('#ffd23c'),'Img_hd_got':icon('✅')})
for r in load('TaskActivity'):
    n=r['IconName']
    g='🎁' if 'chest' in n else '💎' if 'diamond' in n else '💰'
    ta[n]=icon(g, extra=[{'text':'💎','scale':0.4,'offset':[0.25,0.2]}] if n.endswith('_big') else None)
ta.update(currency())

# ---------------- MiniGameAtlas
ma=atlases['MiniGameAtlas']
FL=['🧂','🧄','🫙','🍶','🍎','🌊','🍖','🔥','🌶️','🌿','✨','⭐','🦀','🍬','🍭','🫑','🥩','🥦','🌰','🏝️','🧅','🌶️','🍋','🌱','🍅','🧀',
    '🍃','🥔','🍋','🧀','🍈','🍙','🌊','🥕','🧈','🍗','🧅','🍠','🪵','🌶️','🌾','🥛','🫒','🍯','🍇','🫒','🦀','🌭','🌿','🥬','🦞',
    '🥤','🧃','🍹','🧋','🍵','☕','🥛','🍺','🍷','🧉','🥜']
for i,r in enumerate(load('Flavoring')):
    idx=int(r['IconName'].split('_')[-1])-1
    ma[r['IconName']]=icon(FL[idx%len(FL)],hue(idx*7,62,0.35,0.98),size=128,scale=0.62)
PROP={'hint':'💡','magnet':'🧲','shuffle':'🔀','slot':'➕','undo':'↩️'}
for r in load('MiniGameProp'):
    ma[r['IconName']]=icon(PROP.get(r['IconName'].replace('Img_prop_',''),'❓'),'#ffe08a',shape='rounded')
for r in load('MiniGameReward'):
    n=r['ChestIcon']; lv=int(n[-1])
    ma[n]=icon('🎁',['#8fcf5b','#5fb0e6','#b07ad9','#ffc23c'][(lv-1)%4],shape='rounded',size=160)
    ma[n+'Got']=dict(ma[n],gray=True,glyph=ma[n]['glyph']+[{'text':'✅','scale':0.35,'offset':[0.25,0.25]}])
ma.update({'Img_xyx_tili':icon('❤️'),'Img_zy_yuan1':bar('#6bd35a',w=200,h=36),'Img_zy_yuan2':bar('#ff9a3c',w=200,h=36),
           'Img_tray':panel('#c98b4e','#a56a34','#6e4520',radius=24,slice_=30,w=200,h=200,ow=5),
           'Img_slot_bar':panel('#6b4a2e','#4e3520','#2e1f12',radius=30,slice_=36,w=300,h=140,ow=5),
           'Img_piece':{'shape':'rounded','size':[120,120],'fill':'#ffffff','fill2':'#ece3d3','outline':'#b39b78','outlineWidth':4,'radius':22,'bevel':8},
           'Img_heart_empty':icon('❤️',gray=True),'Img_infinite':icon('♾️'),'Img_lv_lock':icon('🔒'),'Img_win':icon('🏆'),'Img_lose':icon('💔')})
ma.update(currency())

for name,sprites in atlases.items():
    with open(f'{OUT}/{name}.json','w',encoding='utf-8') as f:
        json.dump({'name':name,'sprites':sprites},f,ensure_ascii=False,indent=1,sort_keys=True)
        f.write('\n')
    print(name,len(sprites))
print('emoji not in font:',missing)
