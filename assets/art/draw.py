#!/usr/bin/env python3
# Writes the SVG source of every picture the UI shows into svg/, and pictures.txt,
# the list the render script works through (name, drive folder, size, edge mode).
"""SVG sources of the UI pictures.

Every picture is drawn here from plain shapes and text. Text uses two font families
of Debian 12: "DejaVu Sans" (fonts-dejavu-core) and "Noto Sans CJK SC" (fonts-noto-cjk).

Edge modes (see pngtool.py): "hard" for pictures that lie on the camera picture
(the home page is colour-keyed), "over:RRGGBB" for pictures whose background colour
is known, "opaque:RRGGBB" for pictures that fill their box.
"""

import os

LATIN = "DejaVu Sans"
CJK = "Noto Sans CJK SC"

WHITE = "#ffffff"
BLACK = "#000000"
GREY = "#a7adb4"  # an icon's "off" look
RED = "#ff2b2b"  # pure enough to read on the home page's dark red, never the key colour
AMBER = "#ffb400"
GREEN = "#32d46a"
BLUE = "#2a7de1"

ALERT_BG = "#11151b"  # speed-camera backgrounds; the big digits are baked against it
HUD_BG = "#080c08"  # 0x0861 widened to 8 bits per channel
DIALOG_BG = "#181830"  # 0x18C6 widened to 8 bits per channel

OUTLINE = 1.25  # dark rim of the home icons, so they read on dark red and on video


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"{body}</svg>\n")


def text(x, y, s, size, fill, family=LATIN, weight="normal", anchor="middle", sx=1.0, spacing=0):
    """One line of text with its baseline at y; sx < 1 narrows the letters."""
    attrs = (f'font-family="{family}" font-size="{size}" font-weight="{weight}" fill="{fill}" '
             f'text-anchor="{anchor}"')
    if spacing:
        attrs += f' letter-spacing="{spacing}"'
    if sx != 1.0:
        return f'<text transform="translate({x} {y}) scale({sx} 1)" {attrs}>{esc(s)}</text>\n'
    return f'<text x="{x}" y="{y}" {attrs}>{esc(s)}</text>\n'


def cjk(s):
    return any(ord(c) > 0x2E80 for c in s)


def line_text(x, y, s, size, fill, weight="normal", anchor="middle"):
    """Text in the CJK family when it holds Chinese, otherwise in the Latin family."""
    return text(x, y, s, size, fill, CJK if cjk(s) else LATIN, weight, anchor)


# ---- outlined icons -------------------------------------------------------------
# An icon is a list of layers (colour, shapes); a shape is ("fill", path) or
# ("line", path, width). Each layer is drawn twice: first widened in black, then in its
# colour, so every layer carries a dark rim over whatever lies below it.


def layer_svg(colour, shapes, outline=OUTLINE):
    out = ""
    if outline:
        for s in shapes:
            if s[0] == "fill":
                out += (f'<path d="{s[1]}" fill="{BLACK}" stroke="{BLACK}" stroke-width="{2 * outline}" '
                        'stroke-linejoin="round"/>\n')
            else:
                out += (f'<path d="{s[1]}" fill="none" stroke="{BLACK}" stroke-width="{s[2] + 2 * outline}" '
                        'stroke-linecap="round" stroke-linejoin="round"/>\n')
    for s in shapes:
        if s[0] == "fill":
            out += f'<path d="{s[1]}" fill="{colour}"/>\n'
        else:
            out += (f'<path d="{s[1]}" fill="none" stroke="{colour}" stroke-width="{s[2]}" '
                    'stroke-linecap="round" stroke-linejoin="round"/>\n')
    return out


def icon(w, h, layers):
    body = ""
    for layer in layers:
        body += layer_svg(*layer)
    return svg(w, h, body)


def rect_path(x, y, w, h, r=0):
    if r == 0:
        return f"M{x},{y} H{x + w} V{y + h} H{x} Z"
    return (f"M{x + r},{y} H{x + w - r} A{r},{r} 0 0 1 {x + w},{y + r} V{y + h - r} "
            f"A{r},{r} 0 0 1 {x + w - r},{y + h} H{x + r} A{r},{r} 0 0 1 {x},{y + h - r} "
            f"V{y + r} A{r},{r} 0 0 1 {x + r},{y} Z")


def circle_path(cx, cy, r):
    return f"M{cx - r},{cy} A{r},{r} 0 1 0 {cx + r},{cy} A{r},{r} 0 1 0 {cx - r},{cy} Z"


def slash(x0, y0, x1, y1, width=2.0):
    """The red "off" stroke laid over a greyed icon."""
    return (RED, [("line", f"M{x0},{y0} L{x1},{y1}", width)])


def cross(cx, cy, half=2.6, width=2.1):
    """The red "off" cross laid over the lower right of a greyed icon."""
    return (RED, [("line", f"M{cx - half},{cy - half} L{cx + half},{cy + half}", width),
                  ("line", f"M{cx + half},{cy - half} L{cx - half},{cy + half}", width)])


# SD card: a card with its corner cut, three contacts at the top.
SD_CARD = "M2.5,1.5 H11 L16,6.5 V17.5 A1,1 0 0 1 15,18.5 H2.5 A1,1 0 0 1 1.5,17.5 V2.5 A1,1 0 0 1 2.5,1.5 Z"


def sd_contacts(colour):
    return "".join(f'<rect x="{x}" y="3" width="2" height="5" fill="{colour}"/>\n' for x in (4, 7, 10))


def icon_sd(out):
    body = layer_svg(GREY if out else WHITE, [("fill", SD_CARD)])
    body += sd_contacts("#3a3f46" if not out else "#5c6168")
    if out:
        body += layer_svg(*cross(12.6, 14.2, 3.0, 2.3))
    return svg(18, 20, body)


# Microphone: capsule, holder, stem and foot.
MIC = [
    ("fill", rect_path(5, 1.5, 6, 10.5, 3)),
    ("line", "M2.8,8.6 A5.2,5.2 0 0 0 13.2,8.6", 1.7),
    ("line", "M8,14.2 V17.4", 1.7),
    ("line", "M4.8,17.6 H11.2", 1.7),
]


def icon_mic(on):
    if on:
        return icon(16, 20, [(WHITE, MIC)])
    return icon(16, 20, [(GREY, MIC), slash(2.2, 2.2, 13.8, 17.8)])


# Location pin for the GPS fix.
PIN = "M8,18.8 C6.2,16.2 1.8,11.6 1.8,7.6 A6.2,6.2 0 0 1 14.2,7.6 C14.2,11.6 9.8,16.2 8,18.8 Z"


def icon_gps(on):
    hole = f'<circle cx="8" cy="7.6" r="2.5" fill="{"#1b1f24" if on else "#4a4f56"}"/>\n'
    body = layer_svg(WHITE if on else GREY, [("fill", PIN)]) + hole
    if not on:
        body += layer_svg(*cross(13.2, 15.2))
    return svg(18, 20, body)


def wifi_shapes():
    cx, cy = 11, 16
    shapes = [("fill", circle_path(cx, cy - 0.6, 1.9))]
    for r in (5.2, 9.4):
        dx, dy = r * 0.70, r * 0.71
        shapes.append(("line", f"M{cx - dx:.2f},{cy - dy:.2f} A{r},{r} 0 0 1 {cx + dx:.2f},{cy - dy:.2f}", 2.3))
    return shapes


def icon_wifi(on):
    if on:
        return icon(22, 18, [(WHITE, wifi_shapes())])
    return icon(22, 18, [(GREY, wifi_shapes()), cross(17.2, 13.2)])


def icon_res(label):
    w = 26 if len(label) == 2 else 34
    body = (f'<rect x="0.75" y="0.75" width="{w - 1.5}" height="12.5" rx="3" fill="{WHITE}" '
            f'stroke="{BLACK}" stroke-width="1.5"/>\n')
    body += text(w / 2, 11, label, 10.5, "#111418", weight="bold", sx=0.92 if len(label) == 3 else 1.0)
    return svg(w, 14, body)


def icon_recing():
    return icon(16, 16, [(RED, [("fill", circle_path(8, 8, 6.2))])])


def icon_emerg():
    tri = "M9,1.6 L16.6,14.6 H1.4 Z"
    body = layer_svg(AMBER, [("fill", tri)])
    body += '<path d="M9,5.6 V10" stroke="#000" stroke-width="2.2" stroke-linecap="round"/>\n'
    body += '<circle cx="9" cy="12.6" r="1.15" fill="#000"/>\n'
    return svg(18, 16, body)


# ---- notices, 186 x 100 ------------------------------------------------------------

NOTICE_W, NOTICE_H = 186, 100


def big_sd_card(x, y, fill, stroke=None, dashed=False):
    """An SD card 30 x 38 with its top-left corner at (x, y)."""
    d = (f"M{x + 3},{y} H{x + 20} L{x + 30},{y + 10} V{y + 35} A3,3 0 0 1 {x + 27},{y + 38} "
         f"H{x + 3} A3,3 0 0 1 {x},{y + 35} V{y + 3} A3,3 0 0 1 {x + 3},{y} Z")
    if dashed:
        out = f'<path d="{d}" fill="none" stroke="{stroke}" stroke-width="2.2" stroke-dasharray="4 3"/>\n'
    else:
        out = f'<path d="{d}" fill="{fill}"/>\n'
        out += "".join(f'<rect x="{x + cx}" y="{y + 4}" width="3" height="8" rx="0.5" fill="#f2f3f5"/>\n'
                       for cx in (6, 11, 16))
    return out


def badge(cx, cy, colour, mark, ring=WHITE):
    """A round badge with a white mark: x, !, ok or the refresh arrow."""
    out = f'<circle cx="{cx}" cy="{cy}" r="10.5" fill="{ring}"/>\n<circle cx="{cx}" cy="{cy}" r="9" fill="{colour}"/>\n'
    if mark == "x":
        out += (f'<path d="M{cx - 4},{cy - 4} L{cx + 4},{cy + 4} M{cx + 4},{cy - 4} L{cx - 4},{cy + 4}" '
                'stroke="#fff" stroke-width="2.6" stroke-linecap="round"/>\n')
    elif mark == "!":
        out += (f'<path d="M{cx},{cy - 5} V{cy + 1.2}" stroke="#fff" stroke-width="2.6" stroke-linecap="round"/>\n'
                f'<circle cx="{cx}" cy="{cy + 4.8}" r="1.5" fill="#fff"/>\n')
    elif mark == "ok":
        out += (f'<path d="M{cx - 4.5},{cy + 0.2} L{cx - 1.2},{cy + 3.5} L{cx + 4.8},{cy - 3.2}" fill="none" '
                'stroke="#fff" stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round"/>\n')
    elif mark == "refresh":
        out += (f'<path d="M{cx + 4.6},{cy - 1.4} A5,5 0 1 0 {cx + 3.6},{cy + 3.4}" fill="none" stroke="#fff" '
                'stroke-width="2.2" stroke-linecap="round"/>\n'
                f'<path d="M{cx + 1.6},{cy - 2.6} L{cx + 5.6},{cy - 0.6} L{cx + 6.4},{cy - 5} Z" fill="#fff" '
                'stroke="#fff" stroke-width="1" stroke-linejoin="round"/>\n')
    return out


def notice_lines(title, sub, title_fill, sub_fill):
    """Title and one line below it, centred, both languages sized to fit 186 px."""
    tsize = 18 if cjk(title) else 16.5
    ssize = 13 if cjk(sub) else 12
    return (line_text(NOTICE_W / 2, 68, title, tsize, title_fill, weight="bold")
            + line_text(NOTICE_W / 2, 89, sub, ssize, sub_fill))


SD_NOTICES = {
    # name: (card look, badge colour, badge mark, Chinese lines, English lines)
    "nosd": ("absent", "#e0262b", "x", ("未检测到SD卡", "请插入SD卡后录像"), ("No SD card", "Insert a card to record")),
    "sderror": ("card", "#e0262b", "!", ("SD卡错误", "请检查或更换SD卡"), ("SD card error", "Check or replace the card")),
    "formatsd": ("card", BLUE, "refresh", ("请格式化SD卡", "格式化后方可正常录像"),
                 ("Format SD card", "The card needs formatting")),
    "LowStorageSd": ("card", "#f08c00", "!", ("SD卡空间不足", "存储卡即将存满"),
                     ("Low storage", "SD card is almost full")),
}


def sd_notice(look, colour, mark, lines):
    body = f'<rect width="{NOTICE_W}" height="{NOTICE_H}" fill="#ffffff"/>\n'
    body += f'<rect x="1" y="1" width="{NOTICE_W - 2}" height="{NOTICE_H - 2}" fill="none" stroke="#c9ced4" stroke-width="2"/>\n'
    if look == "absent":
        body += big_sd_card(78, 7, None, stroke="#7d848c", dashed=True)
    else:
        body += big_sd_card(78, 7, "#3b4048")
    body += badge(108, 38, colour, mark)
    body += notice_lines(lines[0], lines[1], "#15181c", "#50565e")
    return svg(NOTICE_W, NOTICE_H, body)


PLATE = "#1f242b"


def plate():
    """The opaque rounded plate of the notices that sit on the camera picture."""
    return (f'<rect x="1.5" y="1.5" width="{NOTICE_W - 3}" height="{NOTICE_H - 3}" rx="11" fill="{PLATE}" '
            'stroke="#dfe3e8" stroke-width="2"/>\n')


def video_camera(x, y, colour):
    """A video camera 34 x 22 with its top-left corner at (x, y)."""
    return (f'<rect x="{x}" y="{y}" width="24" height="22" rx="4" fill="{colour}"/>\n'
            f'<path d="M{x + 26},{y + 8} L{x + 34},{y + 3} V{y + 19} L{x + 26},{y + 14} Z" fill="{colour}" '
            f'stroke="{colour}" stroke-width="1.5" stroke-linejoin="round"/>\n'
            f'<circle cx="{x + 8}" cy="{y + 7}" r="2.6" fill="{PLATE}"/>\n')


REAR_NOTICES = {
    "rear_conn": (GREEN, "ok", ("后摄像头", "已连接"), ("Rear camera", "connected")),
    "rear_disconn": (AMBER, "x", ("后摄像头", "已断开"), ("Rear camera", "disconnected")),
}


def rear_notice(colour, mark, lines):
    body = plate() + video_camera(73, 14, WHITE) + badge(110, 36, colour, mark, ring=PLATE)
    body += (line_text(NOTICE_W / 2, 68, lines[0], 18 if cjk(lines[0]) else 16.5, WHITE, weight="bold")
             + line_text(NOTICE_W / 2, 89, lines[1], 16 if cjk(lines[1]) else 15, colour, weight="bold"))
    return svg(NOTICE_W, NOTICE_H, body)


PARK_LINES = {"ch": ("即将进入停车模式", "10秒后开始停车监控"), "en": ("Parking mode", "Starts in 10 seconds")}


def park_notice(lines):
    body = plate()
    body += f'<rect x="78" y="10" width="30" height="30" rx="6" fill="{BLUE}"/>\n'
    body += text(93, 35, "P", 25, WHITE, weight="bold")
    body += (line_text(NOTICE_W / 2, 68, lines[0], 17 if cjk(lines[0]) else 16.5, WHITE, weight="bold")
             + line_text(NOTICE_W / 2, 89, lines[1], 13 if cjk(lines[1]) else 12.5, "#c6ccd3"))
    return svg(NOTICE_W, NOTICE_H, body)


# ---- full-screen pictures, 320 x 172 ------------------------------------------------

SCREEN_W, SCREEN_H = 320, 172


def app_screen():
    bg = "#0f1822"
    body = f'<rect width="{SCREEN_W}" height="{SCREEN_H}" fill="{bg}"/>\n'
    # phone
    px, cam = 84, 192
    body += f'<rect x="{px}" y="14" width="44" height="78" rx="7" fill="none" stroke="{WHITE}" stroke-width="3.5"/>\n'
    body += f'<rect x="{px + 6}" y="24" width="32" height="54" rx="2" fill="#23405c"/>\n'
    body += f'<circle cx="{px + 22}" cy="85" r="2.6" fill="{WHITE}"/>\n'
    body += (f'<path d="M{px + 15},51 L{px + 20},56 L{px + 30},45" fill="none" stroke="{GREEN}" stroke-width="3.4" '
             'stroke-linecap="round" stroke-linejoin="round"/>\n')
    # the wireless link between phone and camera
    cx, cy = 160, 66
    body += f'<circle cx="{cx}" cy="{cy}" r="3.2" fill="{BLUE}"/>\n'
    for r in (8, 14, 20):
        dx, dy = r * 0.68, r * 0.73
        body += (f'<path d="M{cx - dx:.1f},{cy - dy:.1f} A{r},{r} 0 0 1 {cx + dx:.1f},{cy - dy:.1f}" fill="none" '
                 f'stroke="{BLUE}" stroke-width="3.4" stroke-linecap="round"/>\n')
    # dash camera
    body += f'<rect x="{cam}" y="36" width="50" height="34" rx="6" fill="{WHITE}"/>\n'
    body += f'<circle cx="{cam + 18}" cy="53" r="11" fill="{bg}"/>\n<circle cx="{cam + 18}" cy="53" r="6.5" fill="#3b6b9a"/>\n'
    body += f'<circle cx="{cam + 18}" cy="53" r="2.6" fill="{bg}"/>\n'
    body += f'<circle cx="{cam + 40}" cy="44" r="2.6" fill="{RED}"/>\n'
    body += f'<rect x="{cam + 20}" y="28" width="18" height="8" rx="2" fill="{WHITE}"/>\n'
    body += line_text(160, 126, "手机APP已连接", 22, WHITE, weight="bold")
    body += line_text(160, 152, "Phone app connected", 15, "#b8c2cc")
    return svg(SCREEN_W, SCREEN_H, body)


def fatigue_screen():
    bg = "#16130f"
    body = f'<rect width="{SCREEN_W}" height="{SCREEN_H}" fill="{bg}"/>\n'
    body += f'<rect x="3" y="3" width="{SCREEN_W - 6}" height="{SCREEN_H - 6}" rx="10" fill="none" stroke="{AMBER}" stroke-width="3"/>\n'
    # coffee cup with steam
    body += f'<path d="M132,34 H176 V56 A16,16 0 0 1 160,72 H148 A16,16 0 0 1 132,56 Z" fill="{AMBER}"/>\n'
    body += f'<path d="M176,39 H180 A7,7 0 0 1 180,53 H175" fill="none" stroke="{AMBER}" stroke-width="4"/>\n'
    body += f'<rect x="126" y="74" width="60" height="4" rx="2" fill="{AMBER}"/>\n'
    for x in (144, 154, 164):
        body += (f'<path d="M{x},29 C{x - 4},24 {x + 4},20 {x},14" fill="none" stroke="#e8e2d6" '
                 'stroke-width="2.6" stroke-linecap="round"/>\n')
    body += line_text(160, 108, "疲劳驾驶提醒", 24, AMBER, weight="bold")
    body += line_text(160, 133, "请及时停车休息", 17, WHITE)
    body += line_text(160, 155, "Tired? Please stop and take a rest.", 12.5, "#c9c2b6")
    return svg(SCREEN_W, SCREEN_H, body)


# ---- speed-camera alert backgrounds -----------------------------------------------
# The program lays rows of digit pictures over these (positions on the 320 x 172 screen):
#   limit row: small digits centred on (200, 66.5), only in the camera modes;
#   value row (distance): small digits centred on (210, 116.5), or (210, 96.5) for
#   the mobile-enforcement and no-parking alerts;
#   speed row: big digits from x 34 (three) or 43 (one or two), rows 65 to 101.
# Those regions stay plain: a white disc in a red ring, a white distance field, and the
# background colour behind the speed. The ring stays right of x 167, clear of the third
# speed digit, and its white disc holds three small digits.

LIMIT_C = (200, 66.5)
VALUE_C = (210, 116.5)
VALUE_C_LOW = (210, 96.5)
CAPTION = "#9aa4af"


def limit_sign():
    cx, cy = LIMIT_C
    return (f'<circle cx="{cx}" cy="{cy}" r="33" fill="#e3191f"/>\n'
            f'<circle cx="{cx}" cy="{cy}" r="28.5" fill="{WHITE}"/>\n')


def distance_field(c):
    cx, cy = c
    return (f'<rect x="{cx - 34}" y="{cy - 15}" width="68" height="30" rx="6" fill="{WHITE}"/>\n'
            + text(cx + 39, cy + 6.5, "m", 17, WHITE, weight="bold", anchor="start"))


def ahead_caption(c):
    """"Ahead" under the distance field, in both languages."""
    cx, cy = c
    return (text(cx - 3, cy + 34, "前方", 12, CAPTION, CJK, "normal", "end")
            + text(cx + 1, cy + 33.5, "AHEAD", 10, CAPTION, LATIN, "bold", "start"))


def title_band(colour, cjk_title, latin_title, pictogram="", ink=WHITE):
    return (f'<rect width="{SCREEN_W}" height="26" fill="{colour}"/>\n' + pictogram
            + text(38, 19.5, cjk_title, 16, ink, CJK, "bold", "start")
            + text(SCREEN_W - 10, 18, latin_title, 11.5, ink, LATIN, "bold", "end"))


def small_camera(x, y, colour=WHITE, lens=ALERT_BG):
    """Pictogram of a fixed camera, 21 x 14 from (x, y)."""
    return (f'<rect x="{x}" y="{y + 2}" width="16" height="11" rx="2" fill="{colour}"/>\n'
            f'<path d="M{x + 16},{y + 5} L{x + 21},{y + 2.5} V{y + 12.5} L{x + 16},{y + 10} Z" fill="{colour}"/>\n'
            f'<circle cx="{x + 6.5}" cy="{y + 7.5}" r="2.8" fill="{lens}"/>\n')


def speed_captions():
    return (text(43, 55, "车速", 12, CAPTION, CJK, "normal", "start")
            + text(70, 54.5, "SPEED", 10, CAPTION, LATIN, "bold", "start")
            + text(43, 119, "km/h", 13, "#c3cad2", LATIN, "bold", "start"))


def alert_base():
    return f'<rect width="{SCREEN_W}" height="{SCREEN_H}" fill="{ALERT_BG}"/>\n'


def camera_alert(band, cjk_title, latin_title, ink=WHITE, frame=None):
    body = alert_base()
    if frame:
        body += (f'<rect x="2" y="2" width="{SCREEN_W - 4}" height="{SCREEN_H - 4}" fill="none" '
                 f'stroke="{frame}" stroke-width="4"/>\n')
    body += title_band(band, cjk_title, latin_title, small_camera(9, 6, ink, band), ink)
    body += speed_captions() + limit_sign() + distance_field(VALUE_C)
    return svg(SCREEN_W, SCREEN_H, body)


def route_alert():
    # two cameras joined by a road section: the average speed over the section is checked
    picto = (f'<circle cx="12" cy="13" r="3.5" fill="{WHITE}"/><circle cx="29" cy="13" r="3.5" fill="{WHITE}"/>\n'
             f'<path d="M15.5,13 H25.5" stroke="{WHITE}" stroke-width="2.2" stroke-dasharray="2.5 1.5"/>\n')
    body = alert_base() + title_band(BLUE, "区间测速", "SECTION SPEED CHECK", picto)
    body += speed_captions() + limit_sign() + distance_field(VALUE_C)
    return svg(SCREEN_W, SCREEN_H, body)


def lawing_alert():
    band = "#d9570f"
    body = alert_base() + title_band(band, "流动测速", "MOBILE ENFORCEMENT", small_camera(9, 6, WHITE, band))
    # a speed camera on a tripod, as set up at the roadside
    body += f'<rect x="46" y="50" width="56" height="34" rx="5" fill="{WHITE}"/>\n'
    body += f'<path d="M102,58 L118,50 V84 L102,76 Z" fill="{WHITE}"/>\n'
    body += f'<circle cx="66" cy="67" r="10" fill="{ALERT_BG}"/><circle cx="66" cy="67" r="5.5" fill="#4c7fb0"/>\n'
    body += f'<rect x="86" y="42" width="10" height="8" rx="2" fill="{band}"/>\n'
    body += (f'<path d="M74,84 V98 M74,98 L56,146 M74,98 L92,146 M74,98 V146" fill="none" stroke="{WHITE}" '
             'stroke-width="4" stroke-linecap="round"/>\n')
    body += distance_field(VALUE_C_LOW) + ahead_caption(VALUE_C_LOW)
    return svg(SCREEN_W, SCREEN_H, body)


def park_alert():
    band = "#b8171c"
    picto = (f'<circle cx="20" cy="13" r="8.5" fill="#e3191f" stroke="{WHITE}" stroke-width="1.5"/>\n'
             '<circle cx="20" cy="13" r="5.5" fill="#1d5fb8"/>\n'
             '<path d="M16.1,9.1 L23.9,16.9" stroke="#e3191f" stroke-width="2"/>\n')
    body = alert_base() + title_band(band, "禁止停车", "NO PARKING ZONE", picto)
    # the no-parking sign: blue disc, red ring, one red bar
    body += '<circle cx="80" cy="99" r="46" fill="#e3191f"/>\n<circle cx="80" cy="99" r="37" fill="#1d5fb8"/>\n'
    body += '<path d="M53.8,72.8 L106.2,125.2" stroke="#e3191f" stroke-width="9"/>\n'
    body += distance_field(VALUE_C_LOW) + ahead_caption(VALUE_C_LOW)
    return svg(SCREEN_W, SCREEN_H, body)


# ---- digits -----------------------------------------------------------------------


def big_digit(d):
    """46 x 37, white, for the speed row."""
    return svg(46, 37, text(23, 33.2, str(d), 41, WHITE, weight="bold", sx=1.05))


def small_digit(d):
    """16 x 37, near black, for the limit and distance rows (both white behind)."""
    return svg(16, 37, text(8, 28.4, str(d), 27, "#111111", weight="bold", sx=0.8))


# HUD clock: seven-segment digits 48 x 90 and a colon 16 x 90.
HUD_W, HUD_H, COLON_W = 48, 90, 16
SEG_T = 9.5  # segment thickness
SEG_GAP = 1.4
SEGMENTS = {
    0: "abcdef", 1: "bc", 2: "abdeg", 3: "abcdg", 4: "bcfg",
    5: "acdfg", 6: "acdefg", 7: "abc", 8: "abcdefg", 9: "abcdfg",
}


def hseg(x0, x1, y, t):
    h = t / 2
    return f"M{x0},{y} L{x0 + h},{y - h} H{x1 - h} L{x1},{y} L{x1 - h},{y + h} H{x0 + h} Z"


def vseg(x, y0, y1, t):
    h = t / 2
    return f"M{x},{y0} L{x + h},{y0 + h} V{y1 - h} L{x},{y1} L{x - h},{y1 - h} V{y0 + h} Z"


def hud_digit(d):
    t, g = SEG_T, SEG_GAP
    left, right = 4 + t / 2, HUD_W - 4 - t / 2
    top, mid, bottom = 3 + t / 2, HUD_H / 2, HUD_H - 3 - t / 2
    paths = {
        "a": hseg(left + g, right - g, top, t),
        "g": hseg(left + g, right - g, mid, t),
        "d": hseg(left + g, right - g, bottom, t),
        "f": vseg(left, top + g, mid - g, t),
        "b": vseg(right, top + g, mid - g, t),
        "e": vseg(left, mid + g, bottom - g, t),
        "c": vseg(right, mid + g, bottom - g, t),
    }
    body = "".join(f'<path d="{paths[s]}" fill="{WHITE}"/>\n' for s in SEGMENTS[d])
    return svg(HUD_W, HUD_H, body)


def hud_colon():
    top, bottom = 3 + SEG_T / 2, HUD_H - 3 - SEG_T / 2
    ys = ((top + HUD_H / 2) / 2, (HUD_H / 2 + bottom) / 2)
    body = "".join(f'<rect x="{COLON_W / 2 - 4.5}" y="{y - 4.5}" width="9" height="9" rx="1.5" fill="{WHITE}"/>\n'
                   for y in ys)
    return svg(COLON_W, HUD_H, body)


# ---- dialogs ----------------------------------------------------------------------


def toast():
    """500 x 98; the screen shows its middle 320 columns, so the pill is drawn there."""
    body = ('<rect x="95" y="10" width="310" height="78" rx="39" fill="#1d2229" stroke="#7a838e" '
            'stroke-width="2"/>\n')
    # a small video camera with a red recording dot at the pill's left end
    body += '<rect x="111" y="40" width="19" height="16" rx="3" fill="#e6e9ed"/>\n'
    body += '<path d="M131,45 L138,41 V55 L131,51 Z" fill="#e6e9ed"/>\n'
    body += f'<circle cx="117" cy="46" r="2.4" fill="{RED}"/>\n'
    return svg(500, 98, body)


def app_confirm():
    """60 x 69: a phone with a link badge, for the confirmation with the ok button."""
    body = f'<rect x="7" y="2" width="36" height="62" rx="6" fill="none" stroke="#e8ecf2" stroke-width="3"/>\n'
    body += '<rect x="12" y="10" width="26" height="42" rx="1.5" fill="#2f4a6e"/>\n'
    body += '<circle cx="25" cy="58" r="2.2" fill="#e8ecf2"/>\n'
    body += f'<circle cx="44" cy="50" r="13" fill="{DIALOG_BG}"/>\n<circle cx="44" cy="50" r="11" fill="{GREEN}"/>\n'
    body += ('<path d="M38.5,50.5 L42.5,54.5 L50,46.5" fill="none" stroke="#fff" stroke-width="3" '
             'stroke-linecap="round" stroke-linejoin="round"/>\n')
    return svg(60, 69, body)


# ---- the list -----------------------------------------------------------------------


def pictures():
    """(name, drive folder, edge mode, svg text) for every picture."""
    pics = [
        ("icon_sd_in", "pic", "hard", icon_sd(False)),
        ("icon_sd_out", "pic", "hard", icon_sd(True)),
        ("icon_mic", "pic", "hard", icon_mic(True)),
        ("icon_nomic", "pic", "hard", icon_mic(False)),
        ("icon_4k", "pic", "hard", icon_res("4K")),
        ("icon_2k", "pic", "hard", icon_res("2K")),
        ("icon_fhd", "pic", "hard", icon_res("FHD")),
        ("gps_open", "pic", "hard", icon_gps(True)),
        ("gps_off", "pic", "hard", icon_gps(False)),
        ("icon_wifi", "pic", "hard", icon_wifi(True)),
        ("icon_nowifi", "pic", "hard", icon_wifi(False)),
        ("icon_recing", "pic", "hard", icon_recing()),
        ("icon_emerg", "pic", "hard", icon_emerg()),
    ]
    for name, (look, colour, mark, ch, en) in SD_NOTICES.items():
        pics.append((f"{name}_ch", "pic", "opaque:#ffffff", sd_notice(look, colour, mark, ch)))
        pics.append((f"{name}_en", "pic", "opaque:#ffffff", sd_notice(look, colour, mark, en)))
    for name, (colour, mark, ch, en) in REAR_NOTICES.items():
        pics.append((f"{name}_ch", "pic", "hard", rear_notice(colour, mark, ch)))
        pics.append((f"{name}_en", "pic", "hard", rear_notice(colour, mark, en)))
    pics.append(("enter_parkmode_ch", "pic", "hard", park_notice(PARK_LINES["ch"])))
    pics.append(("enter_parkmode_en", "pic", "hard", park_notice(PARK_LINES["en"])))
    pics += [
        ("APP", "pic", "opaque:#000000", app_screen()),
        ("FatigueReminder", "pic", "opaque:#000000", fatigue_screen()),
        ("detect_photo", "pic", "opaque:#000000", camera_alert("#f2ad00", "测速拍照", "SPEED CAMERA", ink="#15181c")),
        ("detect_photo2", "pic", "opaque:#000000",
         camera_alert("#d0161c", "已超速 请减速", "SLOW DOWN", frame="#e3191f")),
        ("detect_route", "pic", "opaque:#000000", route_alert()),
        ("lawing", "pic", "opaque:#000000", lawing_alert()),
        ("park_error", "pic", "opaque:#000000", park_alert()),
    ]
    pics += [(f"w_{d}", "pic", "over:#ffffff", small_digit(d)) for d in range(10)]
    pics += [(f"b_{d}", "pic", f"over:{ALERT_BG}", big_digit(d)) for d in range(10)]
    pics += [(f"icon_b{d}", "pic", f"over:{HUD_BG}", hud_digit(d)) for d in range(10)]
    pics.append(("icon_colon", "pic", f"over:{HUD_BG}", hud_colon()))
    pics.append(("icon_toast_video_500x98", "pic", "hard", toast()))
    pics.append(("icon_app_confirm_60x69", "pic_f", f"over:{DIALOG_BG}", app_confirm()))
    return pics


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = os.path.join(here, "svg")
    os.makedirs(out_dir, exist_ok=True)
    for old in os.listdir(out_dir):
        if old.endswith(".svg"):
            os.remove(os.path.join(out_dir, old))
    lines = []
    for name, drive, mode, source in pictures():
        with open(os.path.join(out_dir, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(source)
        lines.append(f"{name} {drive} {mode}\n")
    with open(os.path.join(here, "pictures.txt"), "w", encoding="utf-8") as f:
        f.write("# name, drive folder under assets/, edge mode (pngtool.py); written by draw.py\n")
        f.writelines(lines)


if __name__ == "__main__":
    main()
