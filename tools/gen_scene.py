#!/usr/bin/env python3
"""Writes the factory map and the level-editor scene as scene JSON, plus the list of composed names the game
looks up in them.

    python3 tools/gen_scene.py          # writes assets/Scenes/Game.json, LevelEditor.json, docs/scene_contract.json
    python3 tools/gen_scene.py --check  # regenerates in memory and fails if the committed files differ

Standard library only. The output is deterministic: same script, same bytes.

Conventions of the scene data written here (the C++ components read them):
  * a field that refers to another scene object holds a path: "A/B" below the object carrying the component,
    "." that object itself, "/Root/A/B" from a scene root; a list of references is a JSON array of such paths;
  * enumeration fields hold the member name as text ("土豆田", "流水线3", "Line4", "AdsShowDiamondButton");
  * vectors are [x, y, z] arrays; way points are objects carrying a "PointNode" under the "PointManager" root.
"""

import json
import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_GAME = os.path.join(ROOT, "assets", "Scenes", "Game.json")
OUT_EDITOR = os.path.join(ROOT, "assets", "Scenes", "LevelEditor.json")
OUT_CONTRACT = os.path.join(ROOT, "docs", "scene_contract.json")

# --- layers the tap router casts against ---------------------------------------------------------------------
L_EQUIP, L_CARS, L_PICKUPS, L_TRAIN, L_ADS, L_WAREHOUSE, L_WORLDUI = 11, 15, 18, 20, 21, 24, 5

# --- navigation graphs (PathRange) -----------------------------------------------------------------------------
G_ROAD, G_POTATO, G_WHEAT, G_CORN, G_FORK, G_TRAIN, G_STAFF = 0, 1, 2, 3, 4, 5, 6

# --- map layout (world units; x east, z north, y up) ---------------------------------------------------------
# The works is packed so that the launch view at the widest zoom (orthographic size 75: about 84 units across the
# ground and 200 deep, seen from the north-west) holds a field being dug, the washing bay, the lines, the lane
# and the docks. Machine and vehicle models are drawn smaller than they are built (MODEL_K, CAR_K), which keeps
# every builder below in its original proportions.
MODEL_K = 0.5                             # machines, buildings of the processing area
CAR_K = 0.7                               # diggers and field transport cars
SHIP_K, TRAIN_K = 0.6, 0.8
COLS, COL_PITCH, ROWS, ROW_PITCH = 30, 3.0, 12, 3.5
FIELD_Z0 = 64.0
FIELD_DEPTH = ROWS * ROW_PITCH            # 42
RING_S, RING_N = FIELD_Z0 - 4, FIELD_Z0 + FIELD_DEPTH + 4
PARK_Z = 55.0                             # field car parking, between the road and the south ring
ROAD_Z = 50.0                             # field road, east-west
RAIL_Z = 42.0                             # railway, east-west
CAR_ROAD_X = 72.0                         # car road into the washing bay, north-south
CAR_ROAD_END = -62.0                      # its south end, past the grinder's queue
LANE_X = -35.0                            # forklift lane, north-south
QUAY_X = -43.0                            # the quay's edge; water west of it
SHIP_X = -53.0                            # the ship's fairway
LINE_Z = [22.0 - 10.0 * k for k in range(7)]
X_SLICER, X_FRYER, X_GAS, X_PACKER, X_STATION = 28.0, 13.0, 4.0, -9.0, -19.0
X_SPINE, X_PEELER, X_WASHER = 36.0, 45.0, 57.0
LINE_X0, LINE_X1 = X_STATION - 6.0, X_SPINE - 1.5   # belt ends
FORK_HOME_Z, FORK_MUST_Z = -53.0, -46.0
# The first view: the potato field's south-west corner at the bottom, the docks on the right, line 0 and the
# washing bay in the middle.
LAUNCH_VIEW = (0.0, 0.0, 13.0)
OFFICE = (CAR_ROAD_X + 32.0, 16.0)
WAREHOUSE = (CAR_ROAD_X + 32.0, -36.0)
OFFER_DIAMOND = (CAR_ROAD_X + 14.0, 0, -62.0)
OFFER_CASH = (14.0, 0, -88.0)
CARS_PER_FIELD = {"土豆田": 6, "玉米田": 5, "小麦田": 4}   # the transport-car count skills' maxima
FORKLIFTS = 8

FIELDS = [
    # building id, class, x0, crop tag, crop colour, row colour, emoji, digger class, car class, car type, graph
    ("土豆田", "Building_土豆田", -36.0, "Potato", "#8a6a3a", "#6f9c3c", "🥔", "DiggCar_Potato",
     "TransportCar_Potato", "土豆运输车", G_POTATO, "挖土豆车", "土豆运输车"),
    ("玉米田", "Building_玉米田", 74.0, "Corn", "#e8c53a", "#5f9a35", "🌽", "DiggyCar_Corn",
     "TransportCar_Corn", "玉米运输车", G_CORN, "挖玉米车", "玉米运输车"),
    ("小麦田", "Building_小麦田", 184.0, "Wheat", "#d9b45a", "#b89a46", "🌾", "DiggCar_Wheat",
     "TransportCar_Wheat", "小麦运输车", G_WHEAT, "挖小麦车", "小麦运输车"),
]

# colours
C_GRASS, C_GRASS2 = "#7fb069", "#6a9c58"
C_ROAD, C_ROAD_EDGE = "#6e6e73", "#e8e8e8"
C_WATER, C_WATER2 = "#3f8fd2", "#2f6fa8"
C_FLOOR = "#cfc8bb"
C_WALL, C_ROOF = "#b9b1a3", "#c0543e"

R = lambda v: round(float(v), 3)


def vec(v):
    return [R(v[0]), R(v[1]), R(v[2])]


# ===============================================================================================================
# Scene object model
# ===============================================================================================================
class Ref:
    """A reference to another scene object, written as a path once the tree is complete."""

    def __init__(self, target):
        self.target = target


class Obj:
    def __init__(self, name, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), active=True, layer=0, tag="Untagged",
                 parent=None):
        self.name = name
        self.pos = tuple(float(x) for x in pos)
        self.rot = tuple(float(x) for x in rot)
        self.scale = tuple(float(x) for x in scale)
        self.active = active
        self.layer = layer
        self.tag = tag
        self.components = []
        self.children = []
        self.parent = parent
        if parent is not None:
            parent.children.append(self)

    # -- building ----------------------------------------------------------------------------------------------
    def add(self, name, pos=(0, 0, 0), **kw):
        return Obj(name, pos, parent=self, **kw)

    def comp(self, type_, **fields):
        c = {"type": type_}
        c.update(fields)
        self.components.append(c)
        return self

    def get(self, type_):
        for c in self.components:
            if c["type"] == type_:
                return c
        return None

    def shape(self, shape, size, color, color2=None, offset=(0, 0, 0), label=None, sort=None):
        c = {"type": "ShapeRenderer", "shape": shape, "size": vec(size), "offset": vec(offset), "color": color}
        if color2:
            c["color2"] = color2
        if label:
            c["label"] = label
        if sort is not None:
            c["sortOrder"] = sort
        self.components.append(c)
        return self

    def box_collider(self, size, center=(0, 0, 0), trigger=False):
        self.components.append({"type": "BoxCollider", "center": vec(center), "size": vec(size),
                                "isTrigger": trigger})
        return self

    def sphere_collider(self, radius, center=(0, 0, 0), trigger=False):
        self.components.append({"type": "SphereCollider", "center": vec(center), "radius": R(radius),
                                "isTrigger": trigger})
        return self

    # -- transform ---------------------------------------------------------------------------------------------
    def world_pos(self):
        # Rotations in this scene are yaw only (about y) wherever a parent carries children that are measured in
        # world space; enough for the self-check's position tests.
        if self.parent is None:
            return self.pos
        px, py, pz = self.parent.world_pos()
        sx, sy, sz = self.parent.world_scale()
        yaw = math.radians(self.parent.world_yaw())
        lx, ly, lz = self.pos[0] * sx, self.pos[1] * sy, self.pos[2] * sz
        c, s = math.cos(yaw), math.sin(yaw)
        return (px + lx * c + lz * s, py + ly, pz - lx * s + lz * c)

    def world_yaw(self):
        return self.rot[1] + (self.parent.world_yaw() if self.parent else 0.0)

    def world_scale(self):
        if self.parent is None:
            return self.scale
        p = self.parent.world_scale()
        return (p[0] * self.scale[0], p[1] * self.scale[1], p[2] * self.scale[2])

    def path(self):
        return self.name if self.parent is None else self.parent.path() + "/" + self.name

    def ancestors(self):
        a, o = [], self
        while o is not None:
            a.append(o)
            o = o.parent
        return a

    def find(self, rel):
        o = self
        for part in rel.split("/"):
            nxt = None
            for c in o.children:
                if c.name == part:
                    nxt = c
                    break
            if nxt is None:
                return None
            o = nxt
        return o

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()

    # -- output ------------------------------------------------------------------------------------------------
    def to_json(self):
        d = {"name": self.name, "active": self.active, "layer": self.layer, "tag": self.tag,
             "position": vec(self.pos), "rotation": vec(self.rot), "scale": vec(self.scale)}
        d["components"] = [resolve_fields(c, self) for c in self.components]
        d["children"] = [c.to_json() for c in self.children]
        return d


def ref_path(owner, target):
    if target is owner:
        return "."
    chain = target.ancestors()
    if owner in chain:
        rel = []
        o = target
        while o is not owner:
            rel.append(o.name)
            o = o.parent
        return "/".join(reversed(rel))
    return "/" + target.path()


def resolve_fields(c, owner):
    def conv(v):
        if isinstance(v, Ref):
            return ref_path(owner, v.target)
        if isinstance(v, list):
            return [conv(x) for x in v]
        if isinstance(v, dict):
            return {k: conv(x) for k, x in v.items()}
        if isinstance(v, float):
            return R(v)
        return v

    return {k: conv(v) for k, v in c.items()}


# ===============================================================================================================
# Registries filled while the map is built: way points, navigation graphs, the contract
# ===============================================================================================================
class Contract:
    def __init__(self):
        self.waypoints = {}      # name -> group
        self.objects = {}        # object name the game finds by name -> why
        self.child_paths = []    # (object path, relative child path)
        self.layers = {}         # object path -> layer

    def wp(self, name, group):
        self.waypoints.setdefault(name, group)

    def obj(self, name, why):
        self.objects.setdefault(name, why)

    def child(self, owner, rel):
        self.child_paths.append((owner.path(), rel))


CONTRACT = Contract()


class PointRegistry:
    """Way points live under the PointManager root, one object per name."""

    def __init__(self, root):
        self.root = root
        self.groups = {}
        self.by_name = {}

    def add(self, name, pos, group, contract=True):
        if name in self.by_name:
            raise SystemExit("duplicate way point " + name)
        g = self.groups.get(group)
        if g is None:
            g = self.root
            for part in group.split("/"):
                nxt = g.find(part)
                g = nxt if nxt is not None else g.add(part)
            self.groups[group] = g
        o = g.add(name, pos).comp("PointNode")
        self.by_name[name] = o
        if contract:
            CONTRACT.wp(name, group)
        return o

    def pos(self, name):
        return self.by_name[name].world_pos()


class NavGraphBuilder:
    """Nodes with positions and links; nodes at one spot are merged so way points sit exactly on the graph."""

    def __init__(self, number, title):
        self.number = number
        self.title = title
        self.nodes = []       # (x, y, z)
        self.links = set()

    def node(self, p):
        p = (R(p[0]), 0.0, R(p[2]))
        for i, q in enumerate(self.nodes):
            if abs(q[0] - p[0]) < 0.01 and abs(q[2] - p[2]) < 0.01:
                return i
        self.nodes.append(p)
        return len(self.nodes) - 1

    def link(self, a, b):
        ia, ib = self.node(a), self.node(b)
        if ia != ib:
            self.links.add((min(ia, ib), max(ia, ib)))

    def chain(self, pts):
        for a, b in zip(pts, pts[1:]):
            self.link(a, b)

    def chain_sorted(self, pts, axis):
        pts = sorted({(R(p[0]), 0.0, R(p[2])) for p in pts}, key=lambda p: p[axis])
        self.chain(pts)

    def has(self, p):
        return any(abs(q[0] - p[0]) < 0.01 and abs(q[2] - p[2]) < 0.01 for q in self.nodes)

    def emit(self, parent):
        g = parent.add("NavGraph_%d" % self.number)
        g.comp("NavGraph", graph=self.number, links=[[a, b] for a, b in sorted(self.links)])
        for i, p in enumerate(self.nodes):
            g.add("N%d" % i, p)
        return g


# ===============================================================================================================
# Small builders
# ===============================================================================================================
def world_canvas(parent, name, pos, size=(200, 80), scale=0.1, active=True, face_camera=True):
    w = parent.add(name, pos, scale=(scale, scale, scale), active=active)
    w.comp("Canvas", renderMode="world", level="Common")
    # A canvas root has no parent rectangle: its anchored position is its local x, y, so it must repeat them or
    # the layout pulls the widget down to its parent's origin.
    w.comp("RectTransform", anchoredPosition=[R(pos[0]), R(pos[1])], sizeDelta=[size[0], size[1]])
    if face_camera:
        w.comp("Tool_ModelUi_LookCamera")
    return w


def ui_node(parent, name, pos=(0, 0), size=(100, 40), active=True):
    o = parent.add(name, (pos[0], pos[1], 0), active=active)
    o.comp("RectTransform", anchoredPosition=[pos[0], pos[1]], sizeDelta=[size[0], size[1]])
    return o


def ui_text(parent, name, text, pos=(0, 0), size=(200, 50), color="#ffffff", font=36, active=True):
    o = ui_node(parent, name, pos, size, active)
    o.comp("Text", text=text, fontSize=font, alignment="MiddleCenter", color=color)
    return o


def ui_image(parent, name, color, pos=(0, 0), size=(100, 40), filled=False, active=True, sprite=None):
    o = ui_node(parent, name, pos, size, active)
    c = {"color": color}
    if filled:
        c.update(imageType="filled", fillMethod="horizontal", fillAmount=0)
    if sprite:
        c["sprite"] = sprite
    o.comp("Image", **c)
    return o


def ui_button(parent, name, color, label, pos=(0, 0), size=(160, 60)):
    b = ui_image(parent, name, color, pos, size)
    b.comp("MyButton", interactable=True)
    ui_text(b, "Text", label, size=size, font=30)
    return b


def head_tips(parent, y=9.0):
    """World tip over a vehicle or a fryer: a progress bar and the '+money' label."""
    t = world_canvas(parent, "HeadTips", (0, y, 0), (160, 60), scale=0.1, face_camera=False)
    t.comp("HeadTips", _imgProgress=None, _txtMsg=None)
    bar = ui_image(t, "ProgressBar", "#2b2b2b", (0, 0), (140, 18), active=False)
    fill = ui_image(bar, "Fill", "#57d163", (0, 0), (136, 14), filled=True)
    msg = ui_node(t, "MsgFrame", (0, -15), (160, 50), active=False)
    msg.comp("CanvasGroup", alpha=1)
    txt = ui_text(msg, "Msg", "+0", color="#ffe14a", font=40)
    t.get("HeadTips").update(_imgProgress=Ref(fill), _txtMsg=Ref(txt))
    return t


def particle(parent, name, color, label=None, loop=False, active=True, pos=(0, 0, 0)):
    o = parent.add(name, pos, active=active)
    o.comp("ParticleEffect", duration=1.0, loop=loop, playOnAwake=False, lifetime=0.5, color=color, size=1)
    return o


def vfx_node(parent, count=2, y=6.0, labels=("✨", "💨", "💫", "⚡")):
    v = parent.add("VFX", (0, y, 0))
    for i in range(count):
        fx = v.add("Fx_%d" % i)
        particle(fx, "Particle", "#ffe680", labels[i % len(labels)])
    return v


def animator(obj, states, default="idle"):
    obj.comp("Animator", defaultState=default, speed=1,
             states=[dict(name=n, **v) for n, v in states.items()])
    return obj


def tree_deco(parent, name, pos, rnd):
    t = parent.add(name, pos)
    h = 5 + rnd.random() * 3
    t.shape("cylinder", (1.2, h * 0.5, 1.2), "#7a5230")
    t.shape("sphere", (h * 0.9, h * 0.9, h * 0.9), "#3f8a3a", "#2f6d2c", offset=(0, h * 0.5, 0))
    return t


def level_nodes(comp_obj, base_builder, accent, levels=12):
    """ChangeByLevel/Lv1..Lv12: Lv1 is the machine; each higher level adds a trim piece (shown cumulatively)."""
    cbl = comp_obj.add("ChangeByLevel").comp("ChangeByLevel")
    lvs = []
    for i in range(1, levels + 1):
        lv = cbl.add("Lv%d" % i, active=(i == 1))
        lvs.append(lv)
        CONTRACT.child(comp_obj, "ChangeByLevel/Lv%d" % i)
    base_builder(lvs[0])
    for i, lv in enumerate(lvs[1:], start=2):
        d = lv.add("Trim_%d" % i, (0, 0, 0))
        # A ring of stars along the machine's top: one more per level.
        d.shape("box", (1.2, 0.6, 1.2), accent, "#ffffff", offset=(-7 + 1.4 * (i - 2), 8.5, -6.5))
    return lvs


def bake(o, k):
    """Draws a model subtree k times its built size without a transform scale (products, boxes and widgets that
    the game parents into it keep their own size): child positions, shapes and colliders are scaled; a
    world canvas moves with its anchor but keeps its interface units."""
    for c in o.components:
        t = c["type"]
        if t == "ShapeRenderer":
            c["size"] = [R(v * k) for v in c["size"]]
            c["offset"] = [R(v * k) for v in c["offset"]]
        elif t == "BoxCollider":
            c["size"] = [R(v * k) for v in c["size"]]
            c["center"] = [R(v * k) for v in c["center"]]
        elif t == "SphereCollider":
            c["radius"] = R(c["radius"] * k)
            c["center"] = [R(v * k) for v in c["center"]]
    for ch in o.children:
        ch.pos = tuple(v * k for v in ch.pos)
        if ch.get("Canvas") is not None:
            rt = ch.get("RectTransform")
            rt["anchoredPosition"] = [R(ch.pos[0]), R(ch.pos[1])]
            continue
        bake(ch, k)
    return o


def machine_shell(parent, name, pos, active=True, vfx=2, content=True):
    m = parent.add(name, pos, active=active)
    vfx_node(m, vfx)
    if content:
        m.add("Content")
    return m


# ===============================================================================================================
# The map
# ===============================================================================================================
def build_game():
    rnd = random.Random(20261227)
    roots = []

    # --- GameEntry first: it is created before every other scene component ---------------------------------
    entry = Obj("GameEntry").comp("GameEntry", IsEditor=False)
    roots.append(entry)
    CONTRACT.obj("GameEntry", "root object of the start-up component; panels are looked up below it")

    # Faces lit from above, a little from the left and the front of the launch view.
    light = Obj("WorldLight", (0, 120, 0), rot=(54.365, 35.538, 0)).comp("Light", lightType="directional",
                                                                          intensity=1.0, color="#ffffff")
    roots.append(light)

    # --- camera ------------------------------------------------------------------------------------------------
    gx, gz = -55.097, 60.904
    tgt = LAUNCH_VIEW                 # the ground point the first view centres on
    yaw = math.degrees(math.atan2(-gx, -gz))
    pitch = math.degrees(math.atan2(75.0, math.hypot(gx, gz)))
    cam = Obj("MainCamera", (tgt[0] + gx, 75, tgt[2] + gz), rot=(pitch, yaw, 0), tag="MainCamera")
    cam.comp("Camera", orthographic=True, orthographicSize=75, nearClipPlane=0.3, farClipPlane=1000,
             cullingMask=-1, backgroundColor="#8fb37a", depth=0)
    cam.comp("TouchCameraController", minZoom=20, maxZoom=75, boundsMin=[-320, -366], boundsMax=[385, 430],
             groundHeight=0)
    off = [gx, 0, gz]
    cam.comp("CameraManager", _moveSpeed=150.0, _size=60.0, Offset=off,
             QiePianJi_Offset=[gx - 2, 0, gz], YouZhaTai_Offset=[gx, 0, gz], MeiQiGuan_Offset=[gx, 0, gz],
             DaBaoJi_Offset=[gx + 2, 0, gz], ChuanSongdai_Offset=[gx + 4, 0, gz], NoSizeOffset=[gx, 0, 0],
             CarOffset=[gx, 0, gz], objLight=Ref(light))
    tc = cam.add("TipsCamera")
    tc.comp("Camera", orthographic=True, orthographicSize=60, cullingMask=1 << L_WORLDUI, depth=1)
    tc.comp("TipsCamera", Camera=Ref(tc))
    roots.append(cam)

    # --- way points and graphs ---------------------------------------------------------------------------------
    pm = Obj("PointManager").comp("PointManager")
    roots.append(pm)
    P = PointRegistry(pm)
    graphs = {n: NavGraphBuilder(n, t) for n, t in [
        (G_ROAD, "运输车路径"), (G_POTATO, "土豆运输车内部路径"), (G_WHEAT, "小麦运输车内部路径"),
        (G_CORN, "玉米运输车内部路径"), (G_FORK, "叉车路径"), (G_TRAIN, "火车"), (G_STAFF, "员工")]}
    car_graphs = [G_ROAD, G_POTATO, G_WHEAT, G_CORN]
    road_stops = {"road": [], "carroad": []}   # stops on the two car roads, chained at the end

    # --- the map registry and everything tappable --------------------------------------------------------------
    mp = Obj("Map").comp("MapManager")
    roots.append(mp)

    build_ground(mp, rnd)

    field_buildings = {}
    for f in FIELDS:
        field_buildings[f[0]] = build_field(mp, P, graphs, road_stops, f, rnd)

    office = build_office(mp, P, graphs, road_stops)
    proc = build_processing(mp, P, graphs, road_stops, rnd)
    build_warehouse(mp)
    build_train(mp, P, graphs)
    build_offer_props(mp)
    build_sleep_traps(mp)

    # --- the car roads: every stop chained along its road, shared by the car graphs --------------------------
    road = [(x, 0, ROAD_Z) for x in [FIELDS[0][2] - 4, CAR_ROAD_X, FIELDS[-1][2] + COLS * COL_PITCH + 4]] + \
        road_stops["road"]
    carroad = [(CAR_ROAD_X, 0, z) for z in [ROAD_Z, RAIL_Z, CAR_ROAD_END]] + road_stops["carroad"]
    for n in car_graphs:
        graphs[n].chain_sorted(road, 0)
        graphs[n].chain_sorted(carroad, 2)

    nav = Obj("Navigation")
    for n in sorted(graphs):
        graphs[n].emit(nav)
    roots.append(nav)

    return roots, P, graphs, proc


# ---------------------------------------------------------------------------------------------------------------
def build_ground(mp, rnd):
    g = mp.add("Ground")
    east = FIELDS[-1][2] + COLS * COL_PITCH + 4          # the field road's east end
    west_shore = -160.0                                   # the far bank of the harbour water
    g.add("Grass", (60, 0, 0)).shape("tile", (800, 0, 880), C_GRASS, C_GRASS2, sort=-10)
    g.add("Water", ((QUAY_X + west_shore) / 2, 0, 0)).shape("tile", (QUAY_X - west_shore, 0, 880), C_WATER,
                                                             C_WATER2, sort=-8)
    for i, z in enumerate((-150, -20, 110, 240)):
        g.add("Wave_%d" % i, (SHIP_X - 30 - 20 * (i % 2), 0.01, z)).shape("tile", (14, 0, 6), C_WATER, sort=-7,
                                                                       label="🌊")
    g.add("Quay", (QUAY_X + 1.5, 0, -15)).shape("box", (3, 0.8, 130), "#9a8f80", "#7d7366")
    for i in range(6):
        g.add("Bollard_%d" % i, (QUAY_X + 1, 0.8, 35 - 22 * i)).shape("cylinder", (0.8, 0.8, 0.8), "#37474f")
    # roads: asphalt with light edges, the forklift lane striped yellow
    g.add("FieldRoad", ((QUAY_X + east) / 2, 0.02, ROAD_Z)).shape("tile", (east - QUAY_X, 0, 6), C_ROAD,
                                                                 C_ROAD_EDGE, sort=-5)
    g.add("CarRoad", (CAR_ROAD_X, 0.02, (ROAD_Z + CAR_ROAD_END) / 2 - 2)).shape(
        "tile", (6, 0, ROAD_Z - CAR_ROAD_END + 8), C_ROAD, C_ROAD_EDGE, sort=-5)
    g.add("ForkliftLane", (LANE_X, 0.05, (RAIL_Z - 6 + FORK_MUST_Z) / 2)).shape(
        "tile", (5, 0, RAIL_Z - 6 - FORK_MUST_Z + 4), "#8d8d92", "#f2d24b", sort=-1)
    yard_x1 = LANE_X + 3 + 6 * (FORKLIFTS - 1) + 4
    g.add("ForkliftYard", ((LANE_X - 2 + yard_x1) / 2, 0.05, (FORK_HOME_Z - 3 + FORK_MUST_Z + 2.5) / 2)).shape(
        "tile", (yard_x1 - LANE_X + 2, 0, FORK_MUST_Z - FORK_HOME_Z + 5.5), "#8d8d92", "#f2d24b", sort=-1)
    g.add("OrderApron", (LANE_X + 2, 0.05, RAIL_Z - 8)).shape("tile", (26, 0, 5), "#8d8d92", "#f2d24b", sort=-1)
    # the gates from the field tracks down to the road, and the stubs from the car road into the washing bays
    for f in FIELDS:
        for i, gx in enumerate((f[2] - 4, f[2] + COLS * COL_PITCH + 4)):
            g.add("Gate_%s_%d" % (f[0], i), (gx, 0.02, (ROAD_Z + RING_S) / 2)).shape(
                "tile", (5, 0, RING_S - ROAD_Z), "#b59b72", sort=-4)
    for key, (pos, _, _) in WASHERS.items():
        g.add("Bay_" + key, (CAR_ROAD_X - 4.5, 0.03, pos[2])).shape("tile", (7, 0, 6), C_ROAD, C_ROAD_EDGE, sort=-4)
    g.add("ParkingStrip", ((QUAY_X + east) / 2, 0.01, PARK_Z + 0.5)).shape("tile", (east - QUAY_X, 0, 5),
                                                                          "#8b8b8b", sort=-6)
    # railway with a bridge over the water
    rail_w, rail_e = west_shore - 40, 400.0
    rail = g.add("Railway", ((rail_w + rail_e) / 2, 0.03, RAIL_Z))
    rail.shape("tile", (rail_e - rail_w, 0, 5), "#7b6550", "#5a4a3a", sort=-4)
    for i in range(int((rail_e - rail_w) / 6) + 1):
        rail.add("Sleeper_%d" % i, (rail_w - (rail_w + rail_e) / 2 + 6 * i, 0, 0)).shape(
            "tile", (1, 0, 5), "#5a4030", sort=-3)
    rail.add("RailN", (0, 0.15, 1.1)).shape("box", (rail_e - rail_w, 0.3, 0.35), "#d0d0d0")
    rail.add("RailS", (0, 0.15, -1.1)).shape("box", (rail_e - rail_w, 0.3, 0.35), "#d0d0d0")
    g.add("Bridge", ((QUAY_X + west_shore) / 2, 0.4, RAIL_Z)).shape("box", (QUAY_X - west_shore, 0.8, 8),
                                                                  "#8a7a6a", "#6a5a4a")
    for i in range(5):
        g.add("Pier_%d" % i, (west_shore + 20 + 20 * i, 0, RAIL_Z)).shape("box", (2, 0.4, 9), "#6a5a4a")
    g.add("LevelCrossing", (CAR_ROAD_X, 0.04, RAIL_Z)).shape("tile", (7, 0, 6), "#ffffff", "#e03030")
    g.add("CrossingSign", (CAR_ROAD_X + 5, 0, RAIL_Z + 4)).shape("cylinder", (0.5, 4, 0.5), "#eeeeee",
                                                                  label="🚸")
    # trees: a belt north of the fields, groves round the works, a wood on the far bank
    deco = g.add("Trees")
    spots = []
    for i in range(22):
        spots.append((-30 + i * 14 + rnd.uniform(-4, 4), RING_N + 12 + rnd.uniform(-3, 3)))
    for i in range(16):
        spots.append((-40 + (i % 8) * 16 + rnd.uniform(-4, 4), -92 - (i // 8) * 14 + rnd.uniform(-3, 3)))
    for i in range(12):
        spots.append((140 + (i % 4) * 16 + rnd.uniform(-4, 4), -20 - (i // 4) * 22 + rnd.uniform(-4, 4)))
    for i in range(18):
        spots.append((west_shore - 14 - (i % 3) * 14 + rnd.uniform(-4, 4), -150 + (i // 3) * 50 +
                      rnd.uniform(-6, 6)))
    for i, (x, z) in enumerate(spots):
        tree_deco(deco, "Tree_%d" % i, (x, 0, z), rnd)
    g.add("Pond", (100, 0.01, -110)).shape("tile", (40, 0, 24), C_WATER, C_WATER2, sort=-7, label="🦆")
    g.add("WelcomeSign", (CAR_ROAD_X + 12, 0, ROAD_Z - 8)).shape("label", (24, 3, 8), "#ffffff", "#c0543e",
                                                                  offset=(0, 6, 0), label="🍟 Crispworks")


# ---------------------------------------------------------------------------------------------------------------
def col_x(x0, c):
    return x0 + COL_PITCH * 0.5 + COL_PITCH * c


def plant_shape(p, tag, crop_col, row_col):
    """A crop plant standing on its tile: potato bushes, corn stalks with a cob top, wheat sheaves."""
    if tag == "Potato":
        p.shape("sphere", (COL_PITCH * 0.7, COL_PITCH * 0.45, COL_PITCH * 0.7), row_col)
    elif tag == "Corn":
        p.shape("cylinder", (COL_PITCH * 0.38, 2.6, COL_PITCH * 0.38), row_col, crop_col)
    else:
        p.shape("box", (COL_PITCH * 0.75, 0.9, ROW_PITCH * 0.7), crop_col, row_col)


def build_field(mp, P, graphs, road_stops, f, rnd):
    bid, cls, x0, tag, crop_col, row_col, emoji, digger_cls, car_cls, car_type, gnum, dig_slot, car_slot = f
    width = COLS * COL_PITCH
    cx = x0 + width * 0.5
    cz = FIELD_Z0 + FIELD_DEPTH * 0.5
    shed_x = x0 + width + 10
    b = mp.add(cls, (0, 0, 0))
    b.comp(cls, ID=bid, NeedFindNode=True)
    b.comp("TansportCarManager")
    b.comp("CropFieldManager")
    CONTRACT.obj(cls, "building object")

    # level models: 0 not bought (fenced, locked), 1 bought, 2..5 bought with more trim
    env = b.add("Env")
    for lv in range(6):
        e = env.add("Lv%d" % lv, (cx, 0, cz), active=(lv == (1 if bid == "土豆田" else 0)))
        CONTRACT.child(b, "Env/Lv%d" % lv)
        e.add("Track").shape("tile", (width + 12, 0, FIELD_DEPTH + 12), "#b59b72", "#9c8460", sort=-3)
        if lv == 0:
            e.add("Soil").shape("tile", (width + 2, 0, FIELD_DEPTH + 2), "#9b7b55", "#7a5f40", sort=-2)
            for side, (px, pz, sx, sz) in {"S": (0, -FIELD_DEPTH * 0.5 - 5, width + 12, 0.5),
                                           "N": (0, FIELD_DEPTH * 0.5 + 5, width + 12, 0.5),
                                           "W": (-width * 0.5 - 6, 0, 0.5, FIELD_DEPTH + 10),
                                           "E": (width * 0.5 + 6, 0, 0.5, FIELD_DEPTH + 10)}.items():
                e.add("Fence" + side, (px, 0, pz)).shape("box", (sx, 1.4, sz), "#8b6b4a", "#c9a77c")
            # the field's name is on the locked hint above; the gate only carries the padlock
            e.add("Lock", (-width * 0.5 - 6, 0, -FIELD_DEPTH * 0.5 - 5)).shape(
                "box", (1.2, 2.4, 1.2), "#8b6b4a", "#c9a77c", label="🔒")
        else:
            e.add("Soil").shape("tile", (width + 2, 0, FIELD_DEPTH + 2), "#7a5a36", "#5d4328", sort=-2)
            e.add("Sign", (-width * 0.5 - 2, 0, -FIELD_DEPTH * 0.5 - 7)).shape(
                "label", (18, 2.6, 6), "#ffffff", "#3b7a2acc", offset=(0, 4, 0), label=emoji + " " + bid)
            for k in range(2, lv + 1):
                e.add("Flag_%d" % k, (width * 0.5 + 3, 0, -FIELD_DEPTH * 0.5 + 5 * k)).shape(
                    "cylinder", (0.4, 5, 0.4), "#dddddd", offset=(0, 0, 0), label="🚩")
    b.add("VFX", (cx, 4, cz))

    # equipment: the field's shed east of it, with the two vehicle-slot components
    eq = b.add("Equipment_" + bid, (shed_x, 0, FIELD_Z0 + 10), layer=L_EQUIP)
    eq.comp("Equipment_" + bid, Index=0)
    eq.box_collider((9, 7, 9), (0, 3.5, 0))
    eq.shape("box", (7, 3.6, 6), "#c8b08a", "#a08a6a")
    eq.add("Roof", (0, 3.6, 0)).shape("box", (8, 1.2, 7), C_ROOF, "#8f3b2b", label="🏚️")
    CONTRACT.obj("Equipment_" + bid, "equipment object (tap target, camera target)")
    eq.add("VFX", (0, 6, 0))
    for slot, slot_pos in ((dig_slot, (shed_x, 0, FIELD_Z0 + 24)), (car_slot, (shed_x, 0, FIELD_Z0 + 1))):
        name = "EqCompontent_" + slot
        s = eq.add(name, (slot_pos[0] - eq.pos[0], 0, slot_pos[2] - eq.pos[2]))
        s.comp(name, ShowType=1)
        vfx_node(s, 1)
        level_nodes(s, lambda lv: lv.add("Marker").shape("tile", (8, 0, 8), "#f0e6c8", "#b8a070", sort=-1),
                    "#f5d76e")
        bake(s, MODEL_K)
        CONTRACT.obj(name, "vehicle-slot component named by the vehicle trees")
        ap = P.add(name + "交互点", (col_x(x0, 0), 0, RING_S), "Fields/" + bid)
        for n in (G_ROAD, gnum):
            graphs[n].node(ap.world_pos())

    # crop columns, plants tagged with the crop for the digger's trigger
    crops = b.add("Crops")
    for c in range(COLS):
        col = crops.add("CropField_%d" % c, (col_x(x0, c), 0, FIELD_Z0))
        col.comp("CropField_Item", HideNum=0.0, ShowNum=1.0)
        col.add("Furrow", (0, 0.01, FIELD_DEPTH * 0.5)).shape("tile", (COL_PITCH * 0.8, 0, FIELD_DEPTH),
                                                            "#6b4c2c", sort=-1)
        for r in range(ROWS):
            p = col.add("Plant_%d" % r, (0, 0, ROW_PITCH * 0.5 + ROW_PITCH * r), tag=tag)
            plant_shape(p, tag, crop_col, row_col)
            p.box_collider((COL_PITCH * 0.8, 2, ROW_PITCH * 0.8), (0, 1, 0), trigger=True)

    # digger path (serpentine) and column points on the field ring
    south_ring, north_ring = [], []
    for c in range(COLS):
        x = col_x(x0, c)
        z_lo, z_hi = FIELD_Z0 + 1, FIELD_Z0 + FIELD_DEPTH - 1
        start, end = ((x, 0, z_lo), (x, 0, z_hi)) if c % 2 == 0 else ((x, 0, z_hi), (x, 0, z_lo))
        P.add("%s挖掘路径点%d" % (bid, 2 * c), start, "Fields/" + bid + "/DiggerPath")
        P.add("%s挖掘路径点%d" % (bid, 2 * c + 1), end, "Fields/" + bid + "/DiggerPath")
        s_pt, n_pt = (x, 0, RING_S), (x, 0, RING_N)
        act, leave = (s_pt, n_pt) if c % 2 == 0 else (n_pt, s_pt)
        P.add("%s第%d列交互点" % (bid, c), act, "Fields/" + bid + "/Columns")
        P.add("%s第%d列离开点" % (bid, c), leave, "Fields/" + bid + "/Columns")
        south_ring.append(s_pt)
        north_ring.append(n_pt)
    corners = [(x0 - 4, 0, RING_S), (x0 + width + 4, 0, RING_S), (x0 + width + 4, 0, RING_N),
               (x0 - 4, 0, RING_N)]
    exit_pt = (cx, 0, ROAD_Z)
    P.add(bid + "出口点", exit_pt, "Fields/" + bid, contract=True)
    road_stops["road"].append(exit_pt)
    for n in (G_ROAD, gnum):
        g = graphs[n]
        g.chain([corners[0]] + south_ring + [corners[1]])
        g.chain([corners[3]] + north_ring + [corners[2]])
        g.link(corners[0], corners[3])
        g.link(corners[1], corners[2])
        # gates from the ring down to the road
        for gx in (x0 - 4, x0 + width + 4):
            g.link((gx, 0, RING_S), (gx, 0, ROAD_Z))
            road_stops["road"].append((gx, 0, ROAD_Z))
    if bid == "土豆田":
        b.add("Headland", (cx, 0.01, RING_N + 5)).shape("tile", (width + 12, 0, 8), "#b59b72", "#9c8460", sort=-3)
        for c in range(COLS):
            x = col_x(x0, c)
            ep = (x, 0, RING_N + 5)
            P.add("土豆田第%d列结束点" % c, ep, "Fields/土豆田/ColumnEnds")
            for n in (G_ROAD, gnum):
                graphs[n].link((x, 0, RING_N), ep)

    # digger at the first path point
    d0 = P.pos("%s挖掘路径点0" % bid)
    dig = b.add("DiggyCar_" + bid, d0)
    dig.comp(digger_cls, MoveSpeed=7.0, CarType=car_type, Collider_GetCrops=None, objAdsVFX=None, objZZZ=None)
    dig.comp("NavAgent", maxSpeed=7.0, graphMask=1 << gnum, endReachedDistance=0.3)
    dig.comp("BehaviorTree", tree="DiggyCar", variables=[{"name": "NowDiggyPotatoIndex", "value": COLS - 1}])
    model = dig.add("Model")
    animator(model, {"idle": {"length": 1.0, "loop": True}, "work": {"length": 1.0, "loop": True}})
    model.shape("box", (6, 3.5, 8), "#f2b705", "#333333", label="⛏️")
    model.add("Cab", (0, 3.5, -1.5)).shape("box", (4.4, 2.4, 3.6), "#e0a800", "#90caf9")
    model.add("Scoop", (0, 0, 5)).shape("box", (7, 1.5, 2.5), "#777777")
    gc = dig.add("GetCrops", (0, 0, 3), active=False)
    gc.sphere_collider(3.0, (0, 1, 0), trigger=True)
    v = dig.add("VFX", (0, 5, 0))
    for i, lbl in enumerate(("✨", "💨", "🟫")):
        fx = v.add("Fx_%d" % i, active=(i == 0))
        particle(fx, "Particle", "#c9a36b", lbl, loop=(i > 0))
    ads = dig.add("AdsVFX", (0, 7, 0), active=False)
    particle(ads, "Particle", "#6fd3ff", "⚡", loop=True)
    zzz = dig.add("ZZZ", (0, 8, 0), active=False).shape("label", (4, 0, 2), "#ffffff", offset=(0, 0, 0),
                                                        label="💤")
    dig.get(digger_cls).update(Collider_GetCrops=Ref(gc), objAdsVFX=Ref(ads), objZZZ=Ref(zzz))
    head_tips(dig)
    bake(dig, CAR_K)
    # The crop trigger reaches the plants of its own column only.
    gc.get("SphereCollider").update(radius=R(COL_PITCH * 0.5), center=[0, 1, 0])
    CONTRACT.obj("DiggyCar_" + bid, "the field's digger (camera target of the digging skills)")

    # field transport cars, parked; the car manager reveals them at launch
    cars = b.add("Cars")
    for i in range(CARS_PER_FIELD[bid]):
        name = "%s_%d" % (car_type, i)
        home = (x0 + 6 + 7 * i, 0, PARK_Z)
        P.add(name + "出生点", home, "Fields/" + bid + "/Homes")
        for n in (G_ROAD, gnum):
            graphs[n].link(home, (home[0], 0, ROAD_Z))
            graphs[n].link(home, (col_x(x0, round((home[0] - x0) / COL_PITCH - 0.5)), 0, RING_S))
        road_stops["road"].append((home[0], 0, ROAD_Z))
        build_car(cars, name, home, car_cls, car_type, crop_col, emoji,
                  {"BuildName": bid, "EquipName": "Equipment_" + bid, "EqCompontName": "EqCompontent_" + dig_slot,
                   "UnloadEqCompontName": {"土豆田": "EqCompontent_土豆清洗装置", "玉米田": "EqCompontent_玉米清洗装置",
                                           "小麦田": "EqCompontent_大麦碾粉装置"}[bid],
                   "InnerPathRange": gnum, "RoadPathRange": G_ROAD, "LeavePointName": bid + "出口点",
                   "Offeset": [R(6 * CAR_K), 0, 0], "NeedWaitTimes": 0})

    # purchase widget and locked hint of the wheat and corn fields
    if bid != "土豆田":
        buy = b.add("BuyField", (cx, 0, FIELD_Z0 - 2))
        w = world_canvas(buy, "ModelUi_CreatNewCreatLine", (0, 10, 0), (260, 160), scale=0.08)
        build_buy_widget(w, diamond=True)
        hint = world_canvas(b, "LockedHint", (cx, 14, cz), (300, 90), scale=0.08, face_camera=False)
        hint.comp("WorklineBelongTips", BID=bid, Building=None)
        ui_image(hint, "Bg", "#333333cc", size=(300, 90))
        btn = ui_button(hint, "Button", "#f0a030", "🔒 " + bid, size=(280, 70))
        btn.get("MyButton")["onClick"] = [{"target": "/" + hint.path(), "component": "WorklineBelongTips",
                                           "method": "OnClick"}]
    return b


def build_car(parent, name, home, cls, car_type, color, emoji, tree_vars):
    car = parent.add(name, home, rot=(0, 180, 0), active=False, layer=L_CARS)
    car.comp(cls, MoveSpeed=12.0, CarType=car_type, Transform_Houxiang=None, Transform_AllObjShow=None,
             objAdsVFX=None, objZZZ=None)
    car.comp("NavAgent", maxSpeed=12.0, graphMask=1 << tree_vars.get("InnerPathRange", G_ROAD),
             endReachedDistance=0.3)
    car.comp("BehaviorTree", tree="TransportCar", variables=[{"name": k, "value": v} for k, v in tree_vars.items()])
    car.box_collider((4.5, 4, 8), (0, 2, 0))
    body = car.add("Model")
    body.shape("box", (4, 2.5, 3), "#3a7bd5", "#1d4f9a", offset=(0, 0, 2.2), label="🚚")
    rear = car.add("Houxiang", (0, 0.5, -1.5))
    rear.shape("box", (4, 2, 5), "#e8e2d0", "#9a8f70")
    particle(rear, "OutVfx", color, emoji)
    pile = car.add("AllObjShow", (0, 2.5, -1.5), active=False)
    pile.add("Pile", (0, 0, 0)).shape("box", (3.4, 0.6, 4.4), color, offset=(0, 0, 0))
    v = car.add("VFX", (0, 6, 0))
    for i, lbl in enumerate(("✨", "⚡", "💨", "💨")):
        fx = v.add("Fx_%d" % i, active=(i == 0))
        particle(fx, "Particle", "#ffe680", lbl)
    ads = car.add("AdsVFX", (0, 7, 0), active=False)
    particle(ads, "Particle", "#6fd3ff", "⚡", loop=True)
    zzz = car.add("ZZZ", (0, 8, 0), active=False).shape("label", (4, 0, 2), "#ffffff", label="💤")
    head_tips(car)
    car.get(cls).update(Transform_Houxiang=Ref(rear), Transform_AllObjShow=Ref(pile), objAdsVFX=Ref(ads),
                        objZZZ=Ref(zzz))
    bake(car, CAR_K)
    CONTRACT.obj(name, "vehicle (home point " + name + "出生点)")
    return car


def build_buy_widget(w, diamond):
    """Line or field purchase widget: buy bubble with price, locked bubble, currency icons, attention tip."""
    w.comp("ModelUi_CreatNewCreatLine")
    unlock = ui_image(w, "QiPaoUnlock", "#ffffffee", size=(240, 130))
    btn = ui_button(unlock, "Button_Upgreade", "#4caf50", "", pos=(0, -25), size=(200, 60))
    money = ui_text(unlock, "Icon_Money", "💰", pos=(-70, 30), size=(50, 50), active=not diamond)
    dia = ui_text(unlock, "Icon_Diamond", "💎", pos=(-70, 30), size=(50, 50), active=diamond)
    price = ui_text(unlock, "Text_CurAddMoney", "0", pos=(20, 30), size=(150, 50), color="#333333")
    locked = ui_image(w, "QiPaoLocked", "#555555ee", size=(240, 130), active=False)
    lbtn = ui_button(locked, "Button_Locked", "#888888", "🔒", size=(200, 90))
    tip = ui_text(w, "Obj_Tip", "👇", pos=(0, 110), size=(80, 80), active=False)
    w.get("ModelUi_CreatNewCreatLine").update(
        Text_CurAddMoney=Ref(price), Button_Upgreade=Ref(btn), Button_Locked=Ref(lbtn),
        Transform_QiPaoUnlock=Ref(unlock), Transform_QiPaoLocked=Ref(locked), Transform_Money=Ref(money),
        Transform_Diamond=Ref(dia), Obj_Tip=Ref(tip))
    btn.get("MyButton")["onClick"] = [{"target": "/" + w.path(), "component": "ModelUi_CreatNewCreatLine",
                                       "method": "OnclickUpgrade"}]
    lbtn.get("MyButton")["onClick"] = [{"target": "/" + w.path(), "component": "ModelUi_CreatNewCreatLine",
                                        "method": "OnclickUnlocked"}]
    return w


def build_car_widget(parent, name, pos, active=True):
    w = world_canvas(parent, name, pos, (240, 130), scale=0.07, active=active)
    w.comp("ModelUI_CreatNewCar")
    bg = ui_image(w, "Bubble", "#ffffffee", size=(240, 130))
    ui_text(bg, "Icon_Money", "💰", pos=(-70, 30), size=(50, 50))
    price = ui_text(bg, "Text_CurAddMoney", "0", pos=(20, 30), size=(150, 50), color="#333333")
    btn = ui_button(bg, "Button_Upgreade", "#4caf50", "➕🚚", pos=(0, -25), size=(200, 60))
    w.get("ModelUI_CreatNewCar").update(Text_CurAddMoney=Ref(price), Button_Upgreade=Ref(btn))
    btn.get("MyButton")["onClick"] = [{"target": "/" + w.path(), "component": "ModelUI_CreatNewCar",
                                       "method": "OnClickUpgrade"}]
    return w


# ---------------------------------------------------------------------------------------------------------------
def build_office(mp, P, graphs, road_stops):
    ox, oz = OFFICE
    b = mp.add("Building_办公室")
    b.comp("Building_办公室", ID="办公室", NeedFindNode=False)
    CONTRACT.obj("Building_办公室", "building object")
    env = b.add("Env")
    for lv in range(6):
        e = env.add("Lv%d" % lv, (ox, 0, oz), active=(lv == 1))
        CONTRACT.child(b, "Env/Lv%d" % lv)
        e.add("Lot", (-4, 0, 0)).shape("tile", (46, 0, 36), "#bdb7ab", "#9c968a", sort=-2)
        if lv == 0:
            e.add("Site").shape("box", (18, 1.2, 12), "#a08a6a", label="🚧")
            continue
        e.add("House").shape("box", (20, 7, 13), "#e9e3d5", "#b0a898")
        for i in range(4):
            e.add("Window_%d" % i, (-7 + 4.7 * i, 3.2, -6.55)).shape("box", (2.6, 2.2, 0.1), "#90caf9",
                                                                     "#e3f2fd")
        e.add("Door", (0, 0, -6.55)).shape("box", (2.4, 3.2, 0.1), "#6d4c41")
        e.add("Roof", (0, 7, 0)).shape("box", (21.5, 1.4, 14.5), C_ROOF, "#8f3b2b", label="🏢")
        e.add("Sign", (0, 0, -9)).shape("label", (12, 2.4, 4), "#ffffff", "#2d5f9acc", offset=(0, 11, 0),
                                        label="🏢 办公室")
        for k in range(2, lv + 1):
            e.add("Star_%d" % k, (-8 + 2.5 * k, 9.5, 0)).shape("label", (2, 2, 2), "#ffd54a", label="⭐")
    b.add("VFX", (ox, 4, oz))
    eq = b.add("Equipment_办公室", (ox, 0, oz), layer=L_EQUIP).comp("Equipment_办公室", Index=0)
    eq.box_collider((20, 9, 13), (0, 4.5, 0))
    eq.add("VFX", (0, 9, 0))
    CONTRACT.obj("Equipment_办公室", "equipment object")
    spots = b.add("CarSpots")
    lists = {}
    for kind, dz in (("Potato", -10), ("Corn", 0), ("Wheat", 10)):
        lst = []
        for i in range(2):
            s = spots.add("%sCar_%d" % (kind, i), (ox - 23 + 6 * i, 0, oz + dz), active=(kind == "Potato"))
            s.shape("tile", (4.5, 0, 7), "#ffffff", "#3a7bd5", sort=-1)
            lst.append(Ref(s))
        lists[kind] = lst
    w = build_car_widget(b, "ModelUI_CreatNewCar", (ox - 23, 6, oz - 10))
    b.get("Building_办公室").update(PotatoCar_List=lists["Potato"], CornCar_List=lists["Corn"],
                                  WheatCar_List=lists["Wheat"], MyCreatNewCarModelUi=Ref(w))
    return b


# ---------------------------------------------------------------------------------------------------------------
WASHERS = {
    # name: (pos, emoji, colour)
    "土豆清洗装置": ((X_WASHER, 0, -22.0), "💧🥔", "#4fb3d9"),
    "大麦碾粉装置": ((X_WASHER, 0, -56.0), "🌾", "#c9a45a"),
    "玉米清洗装置": ((X_WASHER, 0, 10.0), "💧🌽", "#59c2a0"),
}
PEELER_Z = -6.0
SHIP_DOCK_Z = (29.0, 17.0)
ORDER_DOCK_X = (LANE_X - 6.0, LANE_X + 10.0)
TRAIN_STOP_X = LANE_X - 6.0


def unload_bay(P, graphs, road_stops, name, pos):
    """Action point beside the car road and five queue slots stacked north of it on the road."""
    ap = (CAR_ROAD_X - 6, 0, pos[2])
    P.add(name + "交互点", ap, "Processing/UnloadBay")
    for n in (G_ROAD, G_POTATO, G_WHEAT, G_CORN):
        graphs[n].link(ap, (CAR_ROAD_X, 0, pos[2]))
    road_stops["carroad"].append((CAR_ROAD_X, 0, pos[2]))
    for i in range(5):
        q = (CAR_ROAD_X, 0, pos[2] + 7 + 6 * i)
        P.add("%s排队点%d" % (name, i), q, "Processing/UnloadBay")
        road_stops["carroad"].append(q)


def product_path(P, name, pts, group):
    for i, p in enumerate(pts):
        P.add("%s产品路径%d" % (name, i), p, group)


def arm(parent, color):
    """Unloading arm: Arm (animator) / ArmModel (Transform_Arm) / Bone (where the car's rear box hangs)."""
    a = parent.add("Arm", (14, 0, 0))
    model = a.add("ArmModel", (0, 0, 0)).comp("Transform_Arm")
    animator(model, {"idle": {"length": 1.0, "loop": True},
                     "work": {"length": 3.0, "loop": False, "next": "idle",
                              "events": [{"time": 0.6, "function": "ZhuangHuo"},
                                         {"time": 1.5, "function": "HideObj1"},
                                         {"time": 2.4, "function": "XieHuo"}]}})
    model.shape("cylinder", (1.5, 9, 1.5), "#555555", "#f2b705")
    bone = model.add("Bone", (2, 8, 0))
    bone.shape("box", (3, 1, 1), color)
    return model, bone


def hall_env(e, hall_c, hall_s, lv):
    """The processing hall: a concrete slab with painted bays, low walls on three sides with pillars, a gap
    at every unloading bay and at the lane; the west side is the quay."""
    x0, x1 = hall_c[0] - hall_s[0] / 2, hall_c[0] + hall_s[0] / 2
    z0, z1 = hall_c[2] - hall_s[2] / 2, hall_c[2] + hall_s[2] / 2
    rel = lambda x, z: (x - hall_c[0], 0, z - hall_c[2])
    e.add("Floor").shape("tile", (hall_s[0], 0, hall_s[2]), C_FLOOR, "#b5ad9f", sort=-3)
    if lv == 0:
        return
    e.add("WashBay", rel((X_PEELER + x1) / 2 + 1, (z0 + z1) / 2)).shape(
        "tile", (x1 - X_PEELER + 2, 0, hall_s[2] - 4), "#c4ccd2", "#aab4bb", sort=-2)
    for k in range(7):
        e.add("Lane_%d" % k, rel((LINE_X0 + LINE_X1) / 2, LINE_Z[k])).shape(
            "tile", (LINE_X1 - LINE_X0 + 6, 0, 9), "#d8d2c6", "#c8c0b0", sort=-2)
    walls = {"N": ((x0 + x1) / 2 + 6, z1, x1 - x0 - 12, 0.6), "S": ((x0 + x1) / 2, z0, x1 - x0, 0.6)}
    # the east wall, broken where the cars unload
    gaps = sorted(p[2] for p, _, _ in WASHERS.values())
    edges = [z0] + [v for g_ in gaps for v in (g_ - 5, g_ + 5)] + [z1]
    for i in range(0, len(edges), 2):
        lo, hi = edges[i], edges[i + 1]
        if hi - lo > 1:
            walls["E%d" % (i // 2)] = (x1, (lo + hi) / 2, 0.6, hi - lo)
    for side, (px, pz, sx, sz) in walls.items():
        e.add("Wall" + side, rel(px, pz)).shape("box", (sx, 1.6, sz), C_WALL, "#8f887a")
    pillars = [(x, z1) for x in range(int(x0 + 14), int(x1), 12)] + [(x, z0) for x in range(int(x0), int(x1), 12)]
    pillars += [(x1, z) for z in range(int(z0), int(z1), 14)]
    for i, (px, pz) in enumerate(pillars):
        e.add("Pillar_%d" % i, rel(px, pz)).shape("box", (1.2, 4.5, 1.2), "#9e9689", "#c0543e")
    e.add("Sign", rel(x0 + 22, z1 + 2)).shape("label", (20, 3, 6), "#ffffff", "#c0543ecc", offset=(0, 6, 0),
                                               label="🏭 加工区")
    for k in range(2, lv + 1):
        e.add("Banner_%d" % k, rel(x0 + 30 + 8 * k, z1 + 1)).shape("cylinder", (0.4, 6, 0.4), "#dddddd",
                                                                  label="🎏")


def build_processing(mp, P, graphs, road_stops, rnd):
    b = mp.add("Building_加工区")
    b.comp("Building_加工区", ID="加工区", NeedFindNode=False, CreatLine_partShow=[], EnvTrush_list=[])
    b.comp("TansportCarManager")
    CONTRACT.obj("Building_加工区", "building object")
    hx0, hx1, hz0, hz1 = QUAY_X + 3, CAR_ROAD_X - 8, FORK_HOME_Z - 12, RAIL_Z - 5
    hall_c, hall_s = ((hx0 + hx1) / 2, 0, (hz0 + hz1) / 2), (hx1 - hx0, 0, hz1 - hz0)
    env = b.add("Env")
    for lv in range(6):
        e = env.add("Lv%d" % lv, hall_c, active=(lv == 1))
        CONTRACT.child(b, "Env/Lv%d" % lv)
        hall_env(e, hall_c, hall_s, lv)
    b.add("VFX", (hall_c[0], 6, hall_c[2]))

    # --- washing bay equipment: potato washer, grinder, corn washer (the 2nd and 3rd components in scene
    #     order must be the grinder and the corn washer), then the peeler and the forklift station -------------
    comps = {}
    for key in ("土豆清洗装置", "大麦碾粉装置", "玉米清洗装置"):
        pos, emoji, color = WASHERS[key]
        z = pos[2]
        eq = b.add("Equipment_" + key, pos, layer=L_EQUIP).comp("Equipment_" + key, Index=list(WASHERS).index(key))
        eq.box_collider((26, 14, 22), (0, 7, 0))
        eq.shape("tile", (30, 0, 24), "#b0bec5", "#78909c", sort=-1)
        eq.add("VFX", (0, 12, 0))
        CONTRACT.obj("Equipment_" + key, "equipment object")
        name = "EqCompontent_" + key
        m = machine_shell(eq, name, (0, 0, 0), active=(key == "土豆清洗装置"))
        comps[key] = m
        CONTRACT.obj(name, "machine component looked up by name")
        unload_bay(P, graphs, road_stops, name, pos)
        a, bone = arm(m, color)
        fields = {"ShowType": 1, "Animator_Arm": Ref(a), "Arm_PatentBons": Ref(bone)}

        def base(lv, color=color, emoji=emoji, key=key):
            lv.add("Body").shape("box", (20, 8, 14), color, "#ffffff", offset=(0, 0, 0), label=emoji)
            lv.add("Hopper", (9, 0, 0)).shape("cylinder", (6, 10, 6), "#9aa7b0", "#dfe6ea")
        level_nodes(m, base, "#ffe14a")
        heap = None
        if key == "土豆清洗装置":
            heap = m.add("LotOfPotato", (0, -3, 0))
            pieces = []
            for i in range(6):
                pc = heap.add("Potato_%d" % i, (-4 + 1.6 * i, 8.5, (i % 2) * 1.5 - 0.7))
                pc.shape("sphere", (1.4, 1.1, 1.2), "#b08850", "#8a6a3a")
                pieces.append(Ref(pc))
            spiral = m.add("SpiralUp", (-9, 0, 4))
            animator(spiral, {"idle": {"length": 1.0, "loop": True}, "work": {"length": 1.0, "loop": True}})
            spiral.shape("cylinder", (3, 12, 3), "#7d8d99", "#cfd8dc")
            nozzle = m.add("WaterController", (5.13, 9, -3))
            nozzle.shape("box", (1.5, 1.5, 3), "#3d5a80")
            spray = nozzle.add("WaterSpray", (0, -1, 0), active=False)
            particle(spray, "Particle", "#8fd3ff", "💦", loop=True)
            clean = particle(m, "CleanVfx", "#bfefff", "🫧", pos=(0, 9, 0))
            rollers = []
            for i in range(4):
                r = m.add("Roller_%d" % i, (-6 + 4 * i, 7.5, 0)).comp(
                    "Tool_ModelRotate", rotationSpeed=180.0, IsRotateZ=False, IsRotateY=False, IsRotateX=True,
                    enabled=False)
                r.shape("cylinder", (1.2, 12, 1.2), "#cccccc")
                rollers.append(Ref(r))
            fields.update(Transform_LotOfPotato=Ref(heap), AllPotato_List=pieces, SpiralUp=Ref(spiral),
                          Transform_WaterController=Ref(nozzle), ParticleSystem_WaterControllerVfx=Ref(spray),
                          ParticleSystem_CleanVfx=Ref(clean),
                          PotatoWash_List=rollers, PotatoUpSpeed=8.0)
            product_path(P, name, [(X_WASHER - 4, 3, z), (X_PEELER + 3, 3, z), (X_PEELER, 3, PEELER_Z - 8),
                                   (X_PEELER, 3, PEELER_Z - 4)], "Processing/Paths")
        elif key == "玉米清洗装置":
            product_path(P, name, [(X_WASHER - 4, 3, z), (X_PEELER, 3, z), (X_PEELER, 3, PEELER_Z + 4)],
                         "Processing/Paths")
        else:
            wheat = m.add("WheatModel", (0, 0, 0), active=False)
            wheat.shape("box", (6, 2, 6), "#e2c16b", label="🌾")
            power = m.add("WheatPower", (0, 6, 0), active=False)
            particle(power, "Particle", "#f5f0e1", "☁️", loop=True)
            lift = m.add("Lift", (-9, 0, 0))
            lm = lift.add("LiftModel").comp("Obj_UpMachine")
            animator(lm, {"idle": {"length": 1.0, "loop": True},
                          "work": {"length": 2.5, "loop": False,
                                   "events": [{"time": 1.2, "function": "OnUpAction"},
                                              {"time": 2.5, "function": "OnOverAction"}]}})
            lm.shape("box", (4, 10, 4), "#8d6e63", "#d7ccc8")
            plat = lm.add("Platform", (0, 10, 0))
            fields.update(Transform_WheatModel=Ref(wheat), Obj_WheatPower=Ref(power),
                          Transform_CreatWheatPos=Ref(plat), Animator_UpMachine=Ref(lm))
            product_path(P, name, [(X_WASHER - 4, 3, z), (X_SPINE, 3, z), (X_SPINE, 3, LINE_Z[6]),
                                   (X_SLICER + 5, 3, LINE_Z[6])], "Processing/Paths")
        m.comp(name, **fields)
        # a display heap of the raw crop, with the product level models
        crop = {"土豆清洗装置": ("Obj_Potato", "#b08850", "🥔"), "玉米清洗装置": ("Obj_Corn", "#f0cf4a", "🌽"),
                "大麦碾粉装置": ("Obj_Wheat", "#e2c16b", "🌾")}[key]
        cheap = eq.add(crop[0], (-2, 0, 10))
        cheap.comp(crop[0], BoolNeedRanDomShow=False)
        om = cheap.add("ObjModel")
        for lv in range(7):
            o = om.add("Lv%d" % lv, active=(lv == 0))
            o.shape("sphere", (3 + lv * 0.5, 2 + lv * 0.3, 3 + lv * 0.5), crop[1], label=crop[2] if lv == 0 else
                    None)
            CONTRACT.child(cheap, "ObjModel/Lv%d" % lv)
        bake(eq, MODEL_K)
        if heap is not None:
            # The washer puts its heap back at y -3 by itself; the potatoes sit on the rollers from there.
            heap.pos = (0, -3, 0)
            for pc in heap.children:
                pc.pos = (pc.pos[0], 7.3, pc.pos[2])

    # peeler
    ppos = (X_PEELER, 0, PEELER_Z)
    eq = b.add("Equipment_刮皮机器", ppos, layer=L_EQUIP).comp("Equipment_刮皮机器", Index=3)
    eq.box_collider((20, 12, 18), (0, 6, 0))
    eq.add("VFX", (0, 12, 0))
    CONTRACT.obj("Equipment_刮皮机器", "equipment object")
    m = machine_shell(eq, "EqCompontent_刮皮机器", (0, 0, 0))
    CONTRACT.obj("EqCompontent_刮皮机器", "machine component looked up by name")
    level_nodes(m, lambda lv: (lv.add("Body").shape("box", (16, 9, 14), "#7cb342", "#dcedc8", label="🔪🥔"),
                               lv.add("Drum", (0, 9, 0)).shape("cylinder", (10, 3, 10), "#aed581")), "#ffe14a")
    gv = m.add("GuapiVfx", (0, 10, 0), active=False)
    particle(gv, "Particle", "#c5e1a5", "🌀", loop=True)
    m.comp("EqCompontent_刮皮机器", ShowType=1, NeedCreatObjName="Obj_Potato_StateB",
           MoreNeedCreatObjName="Obj_Corn_StateB", Obj_GuapiVfx=Ref(gv))
    bake(eq, MODEL_K)
    pn = "EqCompontent_刮皮机器"
    common = [(X_PEELER - 4, 3, PEELER_Z), (X_PEELER - 7, 3, PEELER_Z), (X_SPINE, 3, PEELER_Z)]
    product_path(P, pn, common, "Processing/Peeler")
    for k in range(7):
        P.add("%s产品路径%d_1" % (pn, k), (X_SPINE, 3, LINE_Z[k]), "Processing/Peeler")
        P.add("%s产品路径%d_2" % (pn, k), (X_SLICER + 5, 3, LINE_Z[k]), "Processing/Peeler")
    south = WASHERS["大麦碾粉装置"][0][2]
    spine = b.add("PeelerBelt", (X_SPINE, 0.05, (LINE_Z[0] + south) / 2))
    spine.shape("tile", (2, 0, LINE_Z[0] - south + 4), "#5d6d7e", "#aab7b8", sort=-1)
    b.add("FlourBelt", ((X_SPINE + X_WASHER) / 2 - 2, 0.05, south)).shape(
        "tile", (X_WASHER - X_SPINE - 4, 0, 2), "#5d6d7e", "#aab7b8", sort=-1)

    # --- the seven production lines ------------------------------------------------------------------------
    lines = b.add("Lines")
    for k in range(7):
        build_line(lines, P, graphs, k)

    # forklift station (garage): last in scene order, after the lines
    fpos = (LANE_X + 3 + 6 * (FORKLIFTS - 1) / 2, 0, FORK_HOME_Z - 6)
    feq = b.add("Equipments_叉车处", fpos, layer=L_EQUIP).comp("Equipments_叉车处", Index=12)
    feq.box_collider((40, 12, 16), (0, 6, 0))
    feq.add("VFX", (0, 12, 0))
    CONTRACT.obj("Equipments_叉车处", "equipment object")
    fm = machine_shell(feq, "EqCompontent_叉车处", (0, 0, 0))
    CONTRACT.obj("EqCompontent_叉车处", "machine component looked up by name")
    level_nodes(fm, lambda lv: (lv.add("Garage").shape("box", (36, 8, 12), "#90a4ae", "#ff8f00", label="🏗️"),
                                lv.add("Roof", (0, 8, 0)).shape("box", (38, 1.5, 14), "#ff8f00")), "#ffe14a")
    add_fk = fm.add("AddForklift", (0, 0, 0))
    add_fk.shape("box", (4, 3, 6), "#ffffff88", "#ff8f00", label="➕")
    add_fbx = fm.add("AddNewCarFbx", (0, 0, 0))
    add_fbx.shape("tile", (8, 0, 10), "#ffffff", "#ff8f00", sort=1, label="🅿️")
    fw = build_car_widget(fm, "ModelUI_CreatNewCar", (0, 10, 0))
    fm.comp("EqCompontent_叉车处", ShowType=1, Transform_AddForklift=Ref(add_fk), ModelUI_CreatNewCar=Ref(fw),
            Obj_AddNewCarFbx=Ref(add_fbx))
    bake(feq, MODEL_K)

    # previews and clutter
    mid_x = (LINE_X0 + LINE_X1) / 2
    prev_root = b.add("LinePreviews")
    previews = []
    for k in range(6):
        pv = prev_root.add("Preview_%d" % k, (mid_x, 0, LINE_Z[k + 1]), active=(k == 0))
        # Players count lines from 1: the preview of the second line (index 1) reads 流水线2.
        pv.shape("tile", (LINE_X1 - LINE_X0 + 2, 0, 8), "#c8e6c9aa", "#4caf50", sort=0, label="➕ 流水线%d" % (k + 2))
        previews.append(Ref(pv))
    trash = []
    for i, zs in enumerate(((LINE_Z[4] + LINE_Z[5]) / 2, LINE_Z[6])):
        t = b.add("Clutter_%d" % i, (mid_x, 0, zs))
        for j in range(5):
            t.add("Crate_%d" % j, (-20 + 10 * j, 0, (j % 2) * 3 - 1.5)).shape(
                "box", (4, 2 + j % 3, 4), "#a1887f", "#6d4c41", label="📦" if j == 2 else None)
        trash.append(Ref(t))
    b.get("Building_加工区").update(CreatLine_partShow=previews, EnvTrush_list=trash)

    # line purchase widget; its parent is moved to the next line to buy
    marker = b.add("LineBuyMarker", (0, 0, LINE_Z[1]))
    # High enough that the bubble stands above the preview's sign instead of covering it.
    w = world_canvas(marker, "ModelUi_CreatNewCreatLine", (0, 14, 0), (260, 160), scale=0.06)
    build_buy_widget(w, diamond=False)

    # --- docks, harbour and ship -----------------------------------------------------------------------------
    docks = b.add("Docks")
    g = graphs[G_FORK]
    for i, z in enumerate(SHIP_DOCK_Z):
        name = "EqCompontent_卸货处_%d" % i
        d = docks.add(name, (LANE_X - 5.5, 0, z)).comp("EqCompontent_卸货处")
        d.shape("tile", (5, 0, 6), "#f2d24b", "#333333", sort=0, label="⚓")
        ap = (LANE_X - 2, 0, z)
        P.add(name + "交互点", ap, "Processing/Docks")
        g.link(ap, (LANE_X, 0, z))
        CONTRACT.obj(name, "unloading dock (ship side)")
    order_z = RAIL_Z - 8
    for i, x in enumerate(ORDER_DOCK_X):
        name = "EqCompontent_订单卸货处_%d" % i
        d = docks.add(name, (x, 0, order_z + 3)).comp("EqCompontent_订单卸货处")
        d.shape("tile", (6, 0, 4), "#f2d24b", "#333333", sort=0, label="🚉")
        ap = (x, 0, order_z)
        P.add(name + "交互点", ap, "Processing/Docks")
        g.link(ap, (LANE_X, 0, order_z))
        CONTRACT.obj(name, "order unloading dock (train side)")
    g.chain_sorted([(LANE_X, 0, order_z)] + [(x, 0, order_z) for x in ORDER_DOCK_X], 0)
    build_ship(b, P)

    # --- forklifts -------------------------------------------------------------------------------------------
    fks = b.add("Forklifts")
    # the first forklift parks at the east end, nearest the lines
    fx = [LANE_X + 3 + 6 * (FORKLIFTS - 1 - i) for i in range(FORKLIFTS)]
    for i in range(FORKLIFTS):
        name = "叉车_%d" % i
        home = (fx[i], 0, FORK_HOME_Z)
        must = (fx[i], 0, FORK_MUST_Z)
        P.add(name + "出生点", home, "Processing/Forklifts")
        P.add("叉车%d必经点" % (i + 1), must, "Processing/Forklifts")
        g.link(home, must)
        build_forklift(fks, name, home, active=(i == 0))
    g.chain_sorted([(LANE_X, 0, FORK_MUST_Z)] + [(x, 0, FORK_MUST_Z) for x in fx], 0)
    lane = [(LANE_X, 0, z) for z in [FORK_MUST_Z, order_z] + list(SHIP_DOCK_Z) + LINE_Z]
    g.chain_sorted(lane, 2)

    # --- staff graph: a walkway along each line, joined on the west -------------------------------------------
    gs = graphs[G_STAFF]
    west = []
    for k in range(7):
        p1 = P.pos("流水线%d员工点1" % k)
        p2 = P.pos("流水线%d员工点2" % k)
        gs.chain([p1, ((p1[0] + p2[0]) / 2, 0, p1[2]), p2])
        west.append(p2)
    gs.chain(west)
    return b


# The two lifts of a line, relative to the machine they leave (x, y): the product paths run along them. Their
# length keeps the line's pace: a slice needs about two seconds from the slicer to the fryer, fried chips from
# the gas tank to the packer a little less.
SLICER_LIFT = [(1.5, 4.0, 0), ((X_FRYER - X_SLICER) / 2 + 0.5, 10.0, 0), (X_FRYER - X_SLICER, 4.0, 0)]
GAS_LIFT = [(2.0, 5.8, 0), ((X_PACKER - X_GAS) / 2 + 0.5, 10.0, 0), (X_PACKER - X_GAS, 5.0, 0)]


def conveyor(parent, name, pts, width=1.4):
    """A belt through the given points (parent space, in the x-y plane of a line): inclined slats on legs."""
    root = parent.add(name)
    for i, (a, b) in enumerate(zip(pts, pts[1:])):
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        yaw = 0.0 if dx >= 0 else 180.0
        roll = math.degrees(math.atan2(dy, abs(dx)))
        seg = root.add("Belt_%d" % i, (a[0], a[1] - 0.4, a[2]), rot=(0, yaw, roll))
        seg.shape("box", (length, 0.35, width), "#546e7a", "#b0bec5", offset=(length / 2, 0, 0))
    top = max(pts, key=lambda p: p[1])
    root.add("Leg", (top[0], 0, top[2])).shape("box", (0.5, top[1] - 0.5, 0.5), "#78909c")
    return root


def capacity_widget(parent, need):
    """The capacity label over a machine: a dark plate with the amount on it."""
    cap = world_canvas(parent, "ModelUi_CapacityShow", (0, 12, 0), (160, 50), scale=0.06)
    cap.comp("ModelUi_CapacityShow", NeedShowCapacity=need, Text_ModelUi=None)
    ui_image(cap, "Bg", "#00000088", size=(160, 50))
    ctext = ui_text(cap, "Text_ModelUi", "0/0", size=(160, 50), color="#ffffff", font=34)
    cap.get("ModelUi_CapacityShow")["Text_ModelUi"] = Ref(ctext)
    return cap


def build_line(lines, P, graphs, k):
    z = LINE_Z[k]
    K = MODEL_K
    lname = "Equipments_传送带_%d" % k
    eq = lines.add(lname, (0, 0, z), active=(k == 0), layer=L_EQUIP)
    eq.comp("Equipments_传送带", Index=5 + k, AlbumID="Chip%d_1" % (k + 1))
    mid = (LINE_X0 + LINE_X1) / 2
    eq.box_collider((LINE_X1 - LINE_X0 + 4, 6, 10), (mid, 3, 0))
    CONTRACT.obj(lname, "production line equipment")
    eq.add("VFX", (mid, 6, 0))
    belt = eq.add("Belt", (mid, 0.05, 0)).comp("CreatLine")
    belt.shape("tile", (LINE_X1 - LINE_X0, 0, 2), "#4e5b66", "#9aa6b0", sort=0)
    belt.comp("MaterialValues", material="belt", textureOffset=[0, 0])
    belt.comp("Tool_MoelUvMove", CreatLine_Materia=Ref(belt), Speed=1, IsMoveX=True, IsMoveY=False)
    eq.add("LineLabel", (LINE_X0 - 1, 0, -3.5)).shape("label", (4, 1.6, 2), "#ffffff", "#37474fcc",
                                                      offset=(0, 0.5, 0), label="🏭 %d" % (k + 1))

    # staff points, north side of the belt
    P.add("流水线%d员工点1" % k, (X_SLICER - 5, 0, z + 5.5), "Processing/Staff")
    P.add("流水线%d员工点2" % k, (X_PACKER, 0, z + 5.5), "Processing/Staff")

    # work-time bubble: a clock and the work-time bar on a dark pill
    wt = world_canvas(eq, "WorklineTips", (LINE_X1 + 2, 10, 0), (160, 56), scale=0.06)
    wt.comp("WorklineTips", WorklineId="流水线%d" % k)
    ui_image(wt, "Bg", "#263238cc", size=(160, 56))
    ui_text(wt, "Clock", "⏱", pos=(-56, 0), size=(44, 44), font=34)
    ui_image(wt, "Track", "#00000066", pos=(18, 0), size=(104, 18))
    prog = ui_image(wt, "Progress", "#57d163", pos=(18, 0), size=(100, 14), filled=True, sprite="Img_zy_yuan1")
    alert = ui_text(wt, "objTips", "❗", pos=(0, 40), size=(40, 40), active=False)
    red = particle(wt, "RedFx", "#ff5252", "🔴", loop=True, active=False)
    green = particle(wt, "GreenFx", "#69f0ae", "🟢", loop=True, active=False)
    btn = ui_button(wt, "Button", "#00000000", "", size=(160, 56))
    btn.get("MyButton")["onClick"] = [{"target": "/" + wt.path(), "component": "WorklineTips", "method": "OnClick"}]
    wt.get("WorklineTips").update(Progress=Ref(prog), objTips=Ref(alert), Red=[Ref(red)], Green=[Ref(green)])

    machines = eq.add("Machines")
    names = {}
    # slicer
    sn = "EqCompontent_切片机_%d" % k
    s = machine_shell(machines, sn, (X_SLICER, 0, 0))
    lvs = level_nodes(s, lambda lv: lv.add("An_Slicer").comp("SimpleAnimation", clip="slice", playAutomatically=False, clips=[{"name": "slice", "length": 1.0}]).shape(
        "box", (14, 7, 12), "#8fb3d9", "#e3f2fd", label="🔪"), "#ffe14a")
    an = lvs[0].children[0]
    chip = s.add("ChipModel", (0, 8, 0))
    chip.shape("sphere", (2, 0.5, 2), "#f6d365")
    capacity_widget(s, "流水线%d切片机容量" % k)
    s.comp("EqCompontent_切片机", ShowType=1, NeedCreatObjName="Obj_Chip%d_StateA" % (k + 1),
           Obj_ChipModel=Ref(chip), AllAnimation_List=[Ref(an)] * 12)
    bake(s, K)
    # slices ride the elevator from the slicer's top and drop down the chute into the fryer's pot
    product_path(P, sn, [(x + X_SLICER, y, z) for x, y, _ in SLICER_LIFT], "Processing/Line%d" % k)
    conveyor(eq, "SlicerLift", [(X_SLICER + x, y, 0) for x, y, _ in SLICER_LIFT])
    names["slicer"] = sn

    # fryer
    fn = "EqCompontent_油炸台_%d" % k
    f = machine_shell(machines, fn, (X_FRYER, 0, 0))

    def fryer_base(lv):
        an = lv.add("An_Fryer1").comp("SimpleAnimation", clip="fry", playAutomatically=False, clips=[{"name": "fry", "length": 3.33}])
        an.shape("box", (14, 6, 12), "#e0782f", "#ffcc80", label="🔥")
        pot = an.add("Pot", (0, 6, 0))
        pot.shape("cylinder", (9, 1.5, 9), "#5d4037", "#ffb74d")
        basket = pot.add("Basket", (0, 1.5, 0))
        inner = basket.add("油锅内土豆", (0, 0, 0), active=False)
        inner.shape("sphere", (5, 1.2, 5), "#f6d365", label="🥔")
    lvs = level_nodes(f, fryer_base, "#ffe14a")
    fan = lvs[0].children[0]
    other = f.add("Other")
    heap = other.add("油炸土豆", (0, 1.5, 0), active=False)
    heap.shape("box", (6, 1.5, 6), "#f6c453", label="🍟")
    gas_fx = particle(f, "GasFx", "#ff7043", "🔥")
    season_root = f.add("Seasoning", (0, 9, 0))
    season_fx = particle(season_root, "SeasoningFx", "#ffd54f", "🧂")
    arms = []
    for i in range(2):
        tw = f.add("TiaoWeiJi_%d" % i, (-3.98, 7, -4 + 8 * i)).comp("Tool_ModelTiaoWeiJi")
        tw.shape("box", (3, 1, 1.5), "#bdbdbd", "#ffd54f")
        particle(tw, "Fx", "#ffd54f", "🧂", loop=False)
        arms.append(tw)
    tips = head_tips(f, 13.0)
    f.comp("EqCompontent_油炸台", ShowType=1, ParticleSystem_Gas=Ref(gas_fx), ParticleSystem_Seasoning=Ref(season_fx),
           MyTips=Ref(tips), AllAnimation_List=[Ref(fan)] * 12)
    bake(f, K)
    CONTRACT.child(f, "Other/油炸土豆")
    names["fryer"] = fn

    # gas tank
    gn = "EqCompontent_煤气罐_%d" % k
    g = machine_shell(machines, gn, (X_GAS, 0, 0))
    level_nodes(g, lambda lv: (lv.add("Tank").shape("cylinder", (8, 10, 8), "#c0392b", "#f5b7b1", label="⛽"),
                               lv.add("Valve", (0, 10, 0)).shape("cylinder", (2, 1.5, 2), "#7f8c8d")), "#ffe14a")
    g.comp("EqCompontent_煤气罐", ShowType=1, NeedCreatObjName="Obj_Chip%d_StateB" % (k + 1))
    bake(g, K)
    product_path(P, gn, [(x + X_GAS, y, z) for x, y, _ in GAS_LIFT], "Processing/Line%d" % k)
    conveyor(eq, "PackerLift", [(X_GAS + x, y, 0) for x, y, _ in GAS_LIFT])
    names["gas"] = gn

    # packer
    pn = "EqCompontent_打包机_%d" % k
    p = machine_shell(machines, pn, (X_PACKER, 0, 0))
    level_nodes(p, lambda lv: lv.add("Body").shape("box", (14, 9, 12), "#8e6bbf", "#e1bee7", label="📦"), "#ffe14a")
    vfx1 = p.add("CreatChipsVfx", (0, 10, -3), active=False)
    particle(vfx1, "Stream", "#f6d365", "🍟", loop=True)
    vfx2 = p.add("CreatChipsVfx2", (0, 10, 3), active=False)
    particle(vfx2, "Stream", "#f6d365", "🍟", loop=True)
    film = p.add("BaoZhuang", (0, 9.2, 0)).comp("MaterialValues", material="package_film", textureOffset=[0, 0])
    film.shape("tile", (10, 0, 10), "#ce93d8", "#ab47bc", sort=1)
    tex = p.add("FlavourTex", (0, 4.5, -6.2)).comp("MaterialValues", material="chips_flavour", textureOffset=[0, 0])
    tex.shape("tile", (6, 0, 0.2), "#ffffff", sort=2, label="🏷️")
    stream = p.add("BaoZhuangStream", (0, 0, 0)).comp("Obj_BaoZhuang", MyPointNode_List=[])
    pts = []
    for i, pp in enumerate([(X_PACKER + 3.5, 5.5, z + 2), (X_PACKER, 5.5, z + 2), (X_PACKER - 3, 4.5, z)]):
        pts.append(Ref(P.add("%s包装流点%d" % (pn, i), pp, "Processing/Line%d" % k)))
    stream.get("Obj_BaoZhuang")["MyPointNode_List"] = pts
    p.comp("EqCompontent_打包机", ShowType=1, WorkId="流水线%d" % k, Obj_CreatChipsVfx=Ref(vfx1),
           GetObj_CreatChipsVfx2=Ref(vfx2), Transform_BaoZhuang=Ref(film), TexRenderer=Ref(tex))
    bake(p, K)
    names["packer"] = pn

    # line-end station
    tn = "EqCompontent_传送带_%d" % k
    t = machine_shell(machines, tn, (X_STATION, 0, 0))
    level_nodes(t, lambda lv: (lv.add("Table").shape("box", (14, 4, 14), "#e8c547", "#fff59d", label="🧺"),
                               lv.add("Chute", (6, 4, 0)).shape("box", (4, 3, 10), "#bdbdbd")), "#ffe14a")
    bc = t.add("BoxContent", (0, 0, 0))
    bag_slots = t.add("BagSlots")
    slots = []
    for j in range(6):
        sl = bag_slots.add("Bag_%d" % j, (-1 + 2 * (j % 2), 0.4 + 0.5 * (j // 2), 0))
        slots.append(Ref(sl))
    stack = t.add("BoxStack")
    stack_slots = []
    for j in range(6):
        sl = stack.add("Slot_%d" % j, (-13, 1 + 4 * (j // 3), -5 + 5 * (j % 3)))
        stack_slots.append(Ref(sl))
    door_root = t.add("DoorRoot", (5, 23, 0))
    door = door_root.add("Door", (0, -21, 0)).comp("Tool_ModelDoorMoveY", One=-22.0, Two=-20.0)
    door.shape("box", (0.5, 2.5, 6), "#90a4ae")
    capacity_widget(t, "流水线%d站台容量" % k)
    t.comp("EqCompontent_传送带", ShowType=1, EqcompontentIndex=k, ChipsType="Line%d" % (k + 1),
           NeedCreatObjName="Obj_ChipBag%d_StateA" % (k + 1), MyObjPos_List=slots, MyBoxPos_List=stack_slots,
           Transform_BoxContent=Ref(bc), IsOrderLine=False)
    bake(t, K)
    # The station opens its box at BoxContent + (-51.2, 0, -3.13) and works its flap at a fixed height: both
    # keep the positions the station code expects.
    open_box = (X_STATION, 4 * K, z - 9 * K)
    bc.pos = (51.2, open_box[1], -9 * K + 3.13)
    door_root.pos = (5 * K, 23, 0)
    door.pos = (0, -21, 0)
    door.get("ShapeRenderer")["size"] = [0.5 * K, 2.5, 6 * K]
    for pth in range(3):
        dz = (-3 + 3 * pth) * K
        for i, pp in enumerate([(X_PACKER - 3.5, 3, z + dz), (X_STATION + 2.5, 2.5, z + dz), open_box]):
            P.add("%s_%d产品路径%d" % (tn, pth, i), pp, "Processing/Line%d" % k)
    ap = (X_STATION - 11, 0, z)
    P.add(tn + "交互点", ap, "Processing/Line%d" % k)
    graphs[G_FORK].link(ap, (LANE_X, 0, z))
    names["station"] = tn
    for key in ("slicer", "fryer", "gas", "packer", "station"):
        CONTRACT.obj(names[key], "line machine (camera target, sibling order slicer..station)")
    return eq


def build_forklift(parent, name, home, active):
    fk = parent.add(name, home, rot=(0, 180, 0), active=active, layer=L_CARS)
    fk.comp("TransportCar_Chips", MoveSpeed=14.0, CarType="叉车", CurCanCatchBoxNum=3, objAdsVFX=None, objZZZ=None)
    fk.comp("NavAgent", maxSpeed=14.0, graphMask=1 << G_FORK, endReachedDistance=0.3)
    fk.comp("BehaviorTree", tree="Forklift",
            variables=[{"name": "BuildName", "value": "加工区"}, {"name": "BaseTimes", "value": 5.0},
                       {"name": "Times", "value": 5}])
    fk.box_collider((4, 4, 7), (0, 2, 0))
    body = fk.add("Model")
    body.shape("box", (3.6, 2.6, 4.5), "#ff8f00", "#333333", offset=(0, 0, -0.5), label="🚜")
    body.add("Mast", (0, 0, 2.4)).shape("box", (3, 5, 0.4), "#424242")
    body.add("Forks", (0, 0.3, 3.6)).shape("box", (2.6, 0.3, 2.4), "#9e9e9e")
    v = fk.add("VFX", (0, 6, 0))
    for i, lbl in enumerate(("✨", "⚡")):
        fx = v.add("Fx_%d" % i, active=(i == 0))
        particle(fx, "Particle", "#ffe680", lbl)
    ads = fk.add("AdsVFX", (0, 7, 0), active=False)
    particle(ads, "Particle", "#6fd3ff", "⚡", loop=True)
    zzz = fk.add("ZZZ", (0, 8, 0), active=False).shape("label", (4, 0, 2), "#ffffff", label="💤")
    head_tips(fk)
    fk.get("TransportCar_Chips").update(objAdsVFX=Ref(ads), objZZZ=Ref(zzz))
    CONTRACT.obj(name, "forklift (home point %s出生点)" % name)
    return fk


def build_ship(b, P):
    # Start south of the docks, just out of the first view; berth (point 5); sail away north under the rail
    # bridge (point 6).
    berth_z = (SHIP_DOCK_Z[0] + SHIP_DOCK_Z[1]) / 2
    route = [(SHIP_X, 0, -30), (SHIP_X - 2, 0, -20), (SHIP_X - 2, 0, -10), (SHIP_X - 1, 0, 5),
             (SHIP_X, 0, berth_z), (SHIP_X - 4, 0, 300)]
    name = "货轮"
    for i, p in enumerate(route):
        P.add("%s路径点%d" % (name, i + 1), p, "Harbour")
    harbour = b.add("Harbour")
    ship = harbour.add(name, route[0])
    ship.comp("TransortShip", MoveSpeed=10.0, BoxPos_List=[], Box_Content=None)
    hull = ship.add("Hull")
    hull.shape("box", (18, 5, 46), "#263238", "#b71c1c", label="🚢")
    hull.add("Bridge", (0, 5, -16)).shape("box", (12, 7, 8), "#eceff1", "#90a4ae")
    hull.add("Funnel", (0, 12, -16)).shape("cylinder", (3, 4, 3), "#d32f2f")
    deck = ship.add("Deck", (0, 5, 4))
    slots = []
    for j in range(6):
        sl = deck.add("BoxPos_%d" % j, (-4 + 8 * (j % 2), 0.5, -8 + 6 * (j // 2)))
        sl.shape("tile", (5, 0, 5), "#455a64", sort=1)
        slots.append(Ref(sl))
    content = ship.add("BoxContent", (0, 5, 0))
    ship.add("VFX", (0, 10, 0))
    ship.get("TransortShip").update(BoxPos_List=slots, Box_Content=Ref(content))
    bake(ship, SHIP_K)
    CONTRACT.obj(name, "cargo ship (route points %s路径点1..6)" % name)


def build_warehouse(mp):
    wx, wz = WAREHOUSE
    root = mp.add("WareHouse", (wx, 0, wz))
    root.add("Lot").shape("tile", (60, 0, 48), "#bcaaa4", "#8d6e63", sort=-2)
    model = root.add("WareHouseModel", active=False, layer=L_WAREHOUSE)
    model.box_collider((44, 18, 30), (0, 9, 0))
    model.shape("box", (40, 14, 26), "#a1887f", "#5d4037")
    for i in range(3):
        model.add("Gate_%d" % i, (-12 + 12 * i, 0, -13.1)).shape("box", (7, 8, 0.2), "#8d6e63", "#d7ccc8")
    model.add("Roof", (0, 14, 0)).shape("box", (42, 3, 28), "#6d4c41", "#3e2723", label="🏬")
    model.add("Sign", (0, 0, -16)).shape("label", (22, 5, 6), "#ffffff", "#6a1b9acc", offset=(0, 22, 0),
                                         label="🧩 仓库")
    site = root.add("Site").shape("box", (30, 2, 20), "#d7ccc8", label="🚧")
    dialog = world_canvas(root, "UnlockDialog", (0, 20, 0), (300, 180), scale=0.1, active=False)
    ui_image(dialog, "Bg", "#ffffffee", size=(300, 180))
    ui_text(dialog, "Title", "🧩 仓库", pos=(0, 50), color="#333333")
    ubtn = ui_button(dialog, "Button_Unlock", "#29b6f6", "💎 50", pos=(0, -40), size=(200, 60))
    ubtn.get("MyButton")["onClick"] = [{"target": "/" + root.path(), "component": "WareHouse",
                                        "method": "OnUnlockClick"}]
    cd = world_canvas(root, "CdBadge", (0, 18, 0), (200, 60), scale=0.1, active=False)
    ui_image(cd, "Bg", "#37474fdd", size=(200, 60))
    txt = ui_text(cd, "Text", "35:00", size=(200, 60), font=34)
    hp = world_canvas(root, "HpTips", (14, 22, 0), (80, 60), scale=0.1)
    ui_text(hp, "Heart", "❤️", size=(80, 60))
    beacon = root.add("Beacon", (-18, 16, -12))
    beacon.comp("Light", lightType="point", intensity=1.0, color="#ffeb3b", range=5)
    beacon.shape("sphere", (2, 2, 2), "#ffeb3b", label="🔆")
    arrow_root = root.add("EnterTips", (0, 26, 0)).comp("MiniGameEnterTips")
    arrow = arrow_root.add("Arrow", active=False).shape("label", (6, 0, 6), "#ffffff", label="⬇️")
    arrow_root.get("MiniGameEnterTips")["Arrow"] = Ref(arrow)
    root.comp("WareHouse", objWareHouse=Ref(model), objDialog=Ref(dialog), objCd=Ref(cd), txtCd=Ref(txt),
              HpTips=Ref(hp), Light=Ref(beacon))
    bake(root, 0.6)
    CONTRACT.obj("WareHouse", "warehouse (tap layer 24 on WareHouseModel)")


def build_train(mp, P, graphs):
    start, stop, end = (380.0, 0, RAIL_Z), (TRAIN_STOP_X, 0, RAIL_Z), (-190.0, 0, RAIL_Z)
    P.add("火车起点", start, "Railway")
    P.add("火车停站点", stop, "Railway")
    P.add("火车终点", end, "Railway")
    g = graphs[G_TRAIN]
    g.chain_sorted([start, stop, end] + [(x, 0, RAIL_Z) for x in range(-180, 380, 40)], 0)
    t = mp.add("Train", (0, 0, 0))
    t.comp("Train", MoveSpeed=18.0, Capacity=600.0, _allAi=[], transProgress=None, imgProgress=None)
    parts = []
    loco = t.add("Locomotive", start, rot=(0, -90, 0), layer=L_TRAIN)
    loco.comp("NavAgent", maxSpeed=18.0, graphMask=1 << G_TRAIN, endReachedDistance=0.5)
    animator(loco, {"Idle": {"length": 1.0, "loop": True}, "Run": {"length": 1.0, "loop": True}}, "Idle")
    loco.box_collider((6, 7, 16), (0, 3.5, 0))
    loco.shape("box", (5.5, 6, 15), "#2e7d32", "#ffd54f", label="🚂")
    loco.add("Chimney", (0, 6, 5)).shape("cylinder", (1.6, 2, 1.6), "#333333")
    bake(loco, TRAIN_K)
    parts.append(Ref(loco))
    for k in range(1, 5):
        c = t.add("Carriage_%d" % k, (start[0] + 17 * TRAIN_K * k, 0, RAIL_Z), rot=(0, -90, 0), layer=L_TRAIN,
                  active=False)
        c.comp("NavAgent", maxSpeed=18.0, graphMask=1 << G_TRAIN, endReachedDistance=0.5)
        animator(c, {"Idle": {"length": 1.0, "loop": True}, "Run": {"length": 1.0, "loop": True}}, "Idle")
        c.box_collider((6, 6, 15), (0, 3, 0))
        c.shape("box", (5.5, 4, 14), "#795548", "#d7ccc8", label="🚃")
        bp = c.add("BoxesPos")
        places = []
        for j in range(4):
            pl = bp.add("Pos_%d" % j, (0, 4.5, -4.5 + 3 * j))
            places.append(Ref(pl))
        c.comp("Carriage", Capacity=600.0, BoxesPos=places)
        bake(c, TRAIN_K)
        parts.append(Ref(c))
    # the order's progress over the stop: a train mark and the bar on a dark pill
    prog = world_canvas(t, "Progress", (stop[0], 10, RAIL_Z), (240, 44), scale=0.06)
    ui_image(prog, "Bg", "#263238cc", size=(240, 44))
    ui_text(prog, "Icon", "🚂", pos=(-96, 0), size=(40, 40), font=30)
    ui_image(prog, "Track", "#00000066", pos=(20, 0), size=(184, 20))
    fill = ui_image(prog, "Fill", "#ffca28", pos=(20, 0), size=(180, 16), filled=True)
    t.get("Train").update(_allAi=parts, transProgress=Ref(prog), imgProgress=Ref(fill))
    CONTRACT.obj("Train", "order train (tap layer 20 on its parts)")


def build_offer_props(mp):
    props = mp.add("AdsProps")
    for name, event, pos, emoji, page in (("Ads_Diamond", "AdsShowDiamondButton", OFFER_DIAMOND, "💎",
                                           "Page_Ad_Diamond"),
                                          ("Ads_FreeCash", "AdsShowFreeCashButton", OFFER_CASH, "💰",
                                           "Page_Ad_Money")):
        p = props.add(name, pos)
        ui = world_canvas(p, "UI", (0, 9, 0), (120, 60), scale=0.08, active=False)
        ui_text(ui, "Text", emoji + " 🎁", size=(120, 60))
        model = p.add("Model", (0, 2.2, 0), active=False)
        model.shape("sphere", (4.5, 4.5, 4.5), "#ffffff", "#ffd54f", label=emoji)
        touch = p.add("TouchZone", (0, 0, 0), active=False, layer=L_ADS)
        touch.box_collider((8, 10, 8), (0, 5, 0))
        vfx = p.add("Vfx", (0, 3, 0), active=False)
        particle(vfx, "Particle", "#fff59d", "✨", loop=True)
        p.comp("Ads_MapModel", CaseUiEventId=event, Obj_UI=Ref(ui), Obj_AdsModel=Ref(model),
               Obj_AdsTouchZone=Ref(touch), Obj_Vfx=Ref(vfx), MoveSpeed=1.0, MoveEase="Linear")
        CONTRACT.obj(name, "offer prop opening " + page)


def build_sleep_traps(mp):
    traps = mp.add("SleepTraps")
    for i, (ct, z) in enumerate((("土豆运输车", -4.0), ("玉米运输车", RAIL_Z - 10), ("小麦运输车", -40.0))):
        t = traps.add("SleepTrap_%d" % i, (CAR_ROAD_X, 0, z))
        t.comp("SleepTrap", CarType=ct, SleepRate=0, Cd=90)
        t.box_collider((6, 4, 5), (0, 2, 0), trigger=True)


# ===============================================================================================================
# Level editor scene
# ===============================================================================================================
def build_editor():
    roots = []
    roots.append(Obj("GameEntry").comp("GameEntry", IsEditor=True))
    cam = Obj("MainCamera", (0, 40, -30), rot=(55, 0, 0), tag="MainCamera")
    cam.comp("Camera", orthographic=True, orthographicSize=12, cullingMask=-1, backgroundColor="#2b3a42")
    roots.append(cam)
    roots.append(Obj("WorldLight", (0, 60, 0), rot=(54.365, 35.538, 0)).comp("Light", lightType="directional",
                                                                            intensity=1.0))
    board = Obj("Board").shape("tile", (20, 0, 30), "#3d5360", "#55707f", sort=-5)
    roots.append(board)
    ui = Obj("EditorCanvas").comp("Canvas", level="Common", renderMode="overlay")
    ui.comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    ed = ui_node(ui, "UIMiniGameEditor", size=(1080, 1920))
    h = ui_node(ed, "txtHeight", (-300, 850), (240, 70)).comp("InputField", text="", characterLimit=3)
    hd = ui_node(ed, "txtHard", (0, 850), (240, 70)).comp("InputField", text="", characterLimit=3)
    tips = ui_text(ed, "txtTips", "", (0, 760), (900, 60))
    btns = {}
    for i, (bn, label, method) in enumerate((("btnNew", "新建", "OnNewClick"), ("btnLoad", "读取", "OnLoadClick"),
                                             ("btnTest", "测试", "OnTestClick"), ("btnCreate", "创建", "OnCreateClick"),
                                             ("btnResetLayer", "层数", "OnResetLayerClick"),
                                             ("btnSave", "保存", "OnSaveClick"))):
        b = ui_button(ed, bn, "#546e7a", label, pos=(-450 + 180 * i, -880), size=(160, 70))
        b.get("MyButton")["onClick"] = [{"target": "/EditorCanvas/UIMiniGameEditor", "component": "UIMiniGameEditor",
                                         "method": method}]
        btns[bn] = b
    notice = ui_image(ed, "objNoticePanel", "#000000cc", size=(700, 400), active=False)
    ui_text(notice, "Text", "放弃当前关卡?", (0, 60))
    go = ui_button(notice, "btnGo", "#e53935", "确定", (0, -80))
    load = ui_image(ed, "objLoadPanel", "#263238ee", size=(800, 1400), active=False)
    lst = ui_node(load, "List", size=(760, 1300))
    lst.comp("VerticalLayoutGroup", spacing=10)
    lv_btn = ui_button(lst, "btnLv", "#455a64", "Lv", size=(700, 80))
    lv_btn.active = False
    ed.comp("UIMiniGameEditor", CurLv=0, txtHeight=Ref(h), txtHard=Ref(hd), txtTips=Ref(tips),
            objNoticePanel=Ref(notice), btnGo=Ref(go), objLoadPanel=Ref(load), btnLv=Ref(lv_btn),
            btnCreate=Ref(btns["btnCreate"]), btnSave=Ref(btns["btnSave"]))
    roots.append(ui)
    return roots


# ===============================================================================================================
# Self-check and output
# ===============================================================================================================
def check(roots, P, graphs):
    errors = []
    scene_roots = {r.name: r for r in roots}
    if roots[0].name != "GameEntry" or roots[0].components[0]["type"] != "GameEntry":
        errors.append("the first root must carry GameEntry")
    all_objs = [o for r in roots for o in r.walk()]
    by_name = {}
    for o in all_objs:
        by_name.setdefault(o.name, []).append(o)

    def active_in_hierarchy(o):
        return all(a.active for a in o.ancestors())

    # way points: unique, active, under the PointManager
    pm = scene_roots["PointManager"]
    nodes = [o for o in pm.walk() if o.get("PointNode")]
    seen = set()
    for o in nodes:
        if o.name in seen:
            errors.append("way point twice: " + o.name)
        seen.add(o.name)
        if not active_in_hierarchy(o):
            errors.append("inactive way point: " + o.name)
    for name in CONTRACT.waypoints:
        if name not in seen:
            errors.append("missing way point: " + name)
    for name in CONTRACT.objects:
        if name not in by_name:
            errors.append("missing object: " + name)
        elif len(by_name[name]) > 1:
            errors.append("object name not unique: " + name)
    for owner_path, rel in CONTRACT.child_paths:
        owner = find_path(scene_roots, owner_path)
        if owner is None or owner.find(rel) is None:
            errors.append("missing child %s under %s" % (rel, owner_path))

    # references resolve
    for o in all_objs:
        for c in o.components:
            for k, v in c.items():
                for r in (v if isinstance(v, list) else [v]):
                    if isinstance(r, Ref) and r.target not in all_objs:
                        errors.append("dangling reference %s.%s on %s" % (c["type"], k, o.path()))
                    if r is None and k not in ("Building",):
                        errors.append("unset reference %s.%s on %s" % (c["type"], k, o.path()))

    # the composed names of the game
    for n in range(7):
        line = by_name.get("Equipments_传送带_%d" % n)
        if not line:
            errors.append("no line %d" % n)
            continue
        machines = line[0].find("Machines")
        kinds = [m.components[-1]["type"] for m in machines.children]
        want = ["EqCompontent_切片机", "EqCompontent_油炸台", "EqCompontent_煤气罐", "EqCompontent_打包机",
                "EqCompontent_传送带"]
        if kinds != want:
            errors.append("line %d machine order %s" % (n, kinds))
        if line[0].active != (n == 0):
            errors.append("line %d should start %s" % (n, "active" if n == 0 else "inactive"))
        station = machines.children[4]
        if station.parent.parent is not line[0]:
            errors.append("station of line %d is not two levels below its line" % n)
    proc = by_name["Building_加工区"][0]
    comps = [o for o in proc.walk() if o is not proc and any(c["type"].startswith("EqCompontent_") for c in
                                                              o.components)]
    if [c.name for c in comps[:3]] != ["EqCompontent_土豆清洗装置", "EqCompontent_大麦碾粉装置", "EqCompontent_玉米清洗装置"]:
        errors.append("processing area component order: %s" % [c.name for c in comps[:3]])

    # way points that agents drive to sit on a node of their graph
    def on_graph(name, gnums):
        p = P.pos(name)
        if not any(graphs[g].has(p) for g in gnums):
            errors.append("way point %s is not on graph %s" % (name, gnums))
    for f in FIELDS:
        bid, gnum = f[0], f[10]
        for c in range(COLS):
            on_graph("%s第%d列交互点" % (bid, c), [gnum])
            on_graph("%s第%d列离开点" % (bid, c), [gnum])
        for i in range(CARS_PER_FIELD[bid]):
            on_graph("%s_%d出生点" % (f[9], i), [gnum, G_ROAD])
        on_graph(bid + "出口点", [G_ROAD])
    for c in range(COLS):
        on_graph("土豆田第%d列结束点" % c, [G_POTATO])
    for key in WASHERS:
        on_graph("EqCompontent_%s交互点" % key, [G_ROAD])
        for i in range(5):
            on_graph("EqCompontent_%s排队点%d" % (key, i), [G_ROAD])
    for i in range(FORKLIFTS):
        on_graph("叉车_%d出生点" % i, [G_FORK])
        on_graph("叉车%d必经点" % (i + 1), [G_FORK])
    for k in range(7):
        on_graph("EqCompontent_传送带_%d交互点" % k, [G_FORK])
        on_graph("流水线%d员工点1" % k, [G_STAFF])
        on_graph("流水线%d员工点2" % k, [G_STAFF])
    for d in ("EqCompontent_卸货处_0", "EqCompontent_卸货处_1", "EqCompontent_订单卸货处_0", "EqCompontent_订单卸货处_1"):
        on_graph(d + "交互点", [G_FORK])
    for n in ("火车起点", "火车停站点", "火车终点"):
        on_graph(n, [G_TRAIN])

    # every graph is connected
    for n, g in graphs.items():
        adj = {i: set() for i in range(len(g.nodes))}
        for a, b in g.links:
            adj[a].add(b)
            adj[b].add(a)
        if not g.nodes:
            errors.append("graph %d empty" % n)
            continue
        seen_n, stack = {0}, [0]
        while stack:
            for j in adj[stack.pop()]:
                if j not in seen_n:
                    seen_n.add(j)
                    stack.append(j)
        if len(seen_n) != len(g.nodes):
            errors.append("graph %d is not connected (%d of %d nodes reached)" % (n, len(seen_n), len(g.nodes)))

    errors.extend(check_tables(by_name))

    # colliders sit on the tap layers the router casts
    for o in all_objs:
        for c in o.components:
            t = c["type"]
            if t.startswith("Equipment") and not o.get("BoxCollider"):
                errors.append("equipment without collider: " + o.path())
            if t.startswith("Equipment") and o.layer != L_EQUIP:
                errors.append("equipment off layer 11: " + o.path())
            if t in ("TransportCar_Potato", "TransportCar_Corn", "TransportCar_Wheat", "TransportCar_Chips") and \
                    o.layer != L_CARS:
                errors.append("car off layer 15: " + o.path())
    return errors


def equipment_object_name(record_id):
    if record_id.startswith("流水线"):
        return "Equipments_传送带_" + record_id[3:]
    if record_id == "叉车处":
        return "Equipments_叉车处"
    return "Equipment_" + record_id.replace("设施", "")


def check_tables(by_name):
    """When the data tables are there, the scene must follow their equipment and component order."""
    errors = []
    folder = os.path.join(ROOT, "data", "JsonData")
    try:
        buildings = json.load(open(os.path.join(folder, "Building.json"), encoding="utf-8"))
        equipment = {r["ID"]: r for r in json.load(open(os.path.join(folder, "Equipment.json"), encoding="utf-8"))}
        skills = json.load(open(os.path.join(folder, "EquipSkill.json"), encoding="utf-8"))
    except (OSError, ValueError, KeyError):
        return errors
    for rec in buildings:
        b = by_name.get("Building_" + rec["ID"])
        if not b:
            errors.append("no building object for " + rec["ID"])
            continue
        eqs = [o for o in b[0].walk() if any(c["type"].startswith(("Equipment_", "Equipments_")) for c in
                                             o.components)]
        want = [equipment_object_name(e) for e in rec.get("EquipmentList", [])]
        if [o.name for o in eqs] != want:
            errors.append("equipment order of %s: scene %s, table %s" % (rec["ID"], [o.name for o in eqs], want))
        for o, eid in zip(eqs, rec.get("EquipmentList", [])):
            comps = [x for x in o.walk() if any(c["type"].startswith("EqCompontent_") for c in x.components)]
            n = len(equipment.get(eid, {}).get("Conponents", []))
            if n and len(comps) != n:
                errors.append("%s has %d machine components, its record names %d" % (o.name, len(comps), n))
    for rec in skills:
        target = rec.get("CameraMoveTarget")
        if target and target not in by_name:
            errors.append("camera target of %s missing: %s" % (rec["ID"], target))
    return errors


def find_path(roots, path):
    parts = path.split("/")
    r = roots.get(parts[0])
    return r if len(parts) == 1 or r is None else r.find("/".join(parts[1:]))


def contract_json(P, graphs):
    wp = {}
    for name, group in sorted(CONTRACT.waypoints.items(), key=lambda kv: (kv[1], kv[0])):
        wp.setdefault(group, []).append(name)
    return {
        "comment": "Composed names the game looks up in assets/Scenes/Game.json; written by tools/gen_scene.py.",
        "scene": "Scenes/Game.json",
        "pointManager": "PointManager",
        "patterns": [
            "<component>交互点, <component>排队点0..4, <component>产品路径<i> (washers, grinder, peeler, line machines)",
            "EqCompontent_刮皮机器产品路径<k>_1 / _2 for k 0..6",
            "EqCompontent_传送带_<k>_<p>产品路径<i> for p, i 0..2",
            "<field ID>挖掘路径点<i> (i 0..59), <field ID>第<c>列交互点 / 列离开点 (c 0..29), 土豆田第<c>列结束点",
            "<car object>出生点, 叉车<n>必经点 (n 1..8), 流水线<k>员工点1 / 2, <dock object>交互点",
            "货轮路径点1..6, 火车起点, 火车停站点, 火车终点, <field ID>出口点 (trees' LeavePointName)",
        ],
        "waypoints": wp,
        "objects": dict(sorted(CONTRACT.objects.items())),
        "childPaths": [{"object": o, "path": p} for o, p in CONTRACT.child_paths],
        "layers": {"equipment": L_EQUIP, "fieldCars": L_CARS, "researchPickups": L_PICKUPS, "orderTrain": L_TRAIN,
                   "offerProps": L_ADS, "warehouse": L_WAREHOUSE},
        "navGraphs": {str(n): {"name": g.title, "nodes": len(g.nodes), "links": len(g.links)}
                      for n, g in sorted(graphs.items())},
        "counts": {"fieldColumns": COLS, "fieldCars": CARS_PER_FIELD, "forklifts": FORKLIFTS,
                   "productionLines": 7, "queueSlots": 5},
    }


def dumps(doc):
    """Indented JSON with scalars, short lists and small leaf objects kept on one line, so diffs stay readable."""
    def flat(v):
        return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))

    def simple(v):
        if isinstance(v, list):
            return all(not isinstance(x, (list, dict)) for x in v)
        if isinstance(v, dict):
            return all(not isinstance(x, (list, dict)) or (isinstance(x, list) and simple(x)) for x in
                       v.values()) and len(flat(v)) <= 160
        return True

    def emit(v, ind):
        if simple(v):
            return flat(v)
        pad, inner = " " * ind, " " * (ind + 1)
        if isinstance(v, list):
            return "[\n" + ",\n".join(inner + emit(x, ind + 1) for x in v) + "\n" + pad + "]"
        items = []
        for k, x in v.items():
            if k == "children" and x == []:
                items.append(inner + '"children": []')
            else:
                items.append(inner + json.dumps(k, ensure_ascii=False) + ": " + emit(x, ind + 1))
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"

    return emit(doc, 0) + "\n"


def main():
    global CONTRACT
    CONTRACT = Contract()
    roots, P, graphs, _ = build_game()
    errors = check(roots, P, graphs)
    game = {"name": "Game", "objects": [r.to_json() for r in roots]}
    contract = contract_json(P, graphs)
    ed_roots = build_editor()
    editor = {"name": "LevelEditor", "objects": [r.to_json() for r in ed_roots]}
    if ed_roots[0].get("GameEntry") is None or not ed_roots[0].get("GameEntry")["IsEditor"]:
        errors.append("the level editor's first root must carry GameEntry with IsEditor")
    outputs = {OUT_GAME: dumps(game), OUT_EDITOR: dumps(editor), OUT_CONTRACT: dumps(contract)}
    for text in outputs.values():
        json.loads(text)
    if errors:
        for e in errors[:60]:
            print("error:", e, file=sys.stderr)
        print("%d errors" % len(errors), file=sys.stderr)
        return 1
    if "--check" in sys.argv:
        stale = [p for p, t in outputs.items() if not os.path.exists(p) or open(p, encoding="utf-8").read() != t]
        for p in stale:
            print("stale:", os.path.relpath(p, ROOT), file=sys.stderr)
        return 1 if stale else 0
    for p, t in outputs.items():
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w", encoding="utf-8") as fh:
            fh.write(t)
    n_obj = sum(1 for r in roots for _ in r.walk())
    print("Game.json: %d objects, %d way points; graphs %s" % (
        n_obj, len(P.by_name), ", ".join("%d:%d/%d" % (n, len(g.nodes), len(g.links)) for n, g in sorted(
            graphs.items()))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
