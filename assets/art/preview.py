#!/usr/bin/env python3
# Composes the rendered pictures at their places on the 320 x 172 screen, over the
# page colour, and writes one preview PNG per scene (as the RGB565 panel shows it).
"""Layout previews of the UI pictures.

Positions follow the pages: alignments are resolved as the graphics library does
(centre: half the parent minus half the object, in whole pixels), digit rows are
centred (or left-started) flex rows. The two labels of the home page are drawn in
DejaVu Sans as stand-ins for the program's own font.

usage: preview.py [--scale N] [--only PREFIX] [OUT_DIR]
"""

import base64
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source folder free of caches
import pngtool  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
W, H = 320, 172

HOME_BG = "#840000"  # 0x8000
HUD_BG = "#080c08"  # 0x0861
DIALOG_BG = "#181830"  # 0x18C6


def size_of(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def pic(name):
    for drive in ("pic", "pic_f"):
        path = os.path.join(ASSETS, drive, name + ".png")
        if os.path.exists(path):
            return path
    raise FileNotFoundError(name)


class Scene:
    def __init__(self, name, bg):
        self.name, self.bg, self.items = name, bg, []

    def image(self, name, x, y):
        self.items.append(("img", pic(name), x, y))
        return self

    def rect(self, x, y, w, h, fill):
        self.items.append(("rect", x, y, w, h, fill))
        return self

    def label(self, x, y, s, fill, size=14, anchor="start"):
        self.items.append(("text", x, y, s, fill, size, anchor))
        return self

    # alignments of a w x h object in the whole screen
    def align(self, name, how, ox=0, oy=0):
        w, h = size_of(pic(name))
        x, y = {
            "top_left": (0, 0),
            "top_right": (W - w, 0),
            "right_mid": (W - w, H // 2 - h // 2),
            "center": (W // 2 - w // 2, H // 2 - h // 2),
        }[how]
        return self.image(name, x + ox, y + oy)

    def row(self, names, x, y, w, h, centred=True, gap=0):
        """A flex row of pictures in the box (x, y, w, h): centred, or from its left edge."""
        sizes = [size_of(pic(n)) for n in names]
        total = sum(s[0] for s in sizes) + gap * (len(names) - 1)
        px = x + ((w - total) // 2 if centred else 0)
        for n, (pw, ph) in zip(names, sizes):
            self.image(n, px, y + (h - ph) // 2)
            px += pw + gap
        return self

    def svg(self, scale):
        out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W * scale}" height="{H * scale}" '
               f'viewBox="0 0 {W} {H}">\n', f'<rect width="{W}" height="{H}" fill="{self.bg}"/>\n']
        for item in self.items:
            if item[0] == "img":
                _, path, x, y = item
                w, h = size_of(path)
                with open(path, "rb") as f:
                    data = base64.b64encode(f.read()).decode()
                out.append(f'<image x="{x}" y="{y}" width="{w}" height="{h}" image-rendering="optimizeSpeed" '
                           f'href="data:image/png;base64,{data}"/>\n')
            elif item[0] == "rect":
                _, x, y, w, h, fill = item
                out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}"/>\n')
            else:
                _, x, y, s, fill, size, anchor = item
                out.append(f'<text x="{x}" y="{y}" font-family="DejaVu Sans" font-size="{size}" fill="{fill}" '
                           f'text-anchor="{anchor}">{s}</text>\n')
        out.append("</svg>\n")
        return "".join(out)


def digits(n):
    """Most significant first; one, two or three digits as the alert rows show them."""
    count = 3 if n > 99 else 1 if n < 10 else 2
    return [(n // 10 ** k) % 10 for k in reversed(range(count))]


def home(name, rec="icon_recing", sd="icon_sd_in", mic="icon_mic", res="icon_4k", gps="gps_open",
         wifi="icon_wifi"):
    s = Scene(name, HOME_BG)
    s.label(5, 158, "2024/03/05 07:08:09", "#ffffff")
    s.align(sd, "top_right", -8, 8).align(mic, "top_right", -36, 8).align(res, "top_right", -58, 13)
    s.align(gps, "top_right", -98, 7)
    if rec:
        s.image(rec, 8, 13)
    s.label(30, 26, "01:00", "#ff0000")
    s.align(wifi, "right_mid", -8, 0)
    return s


def alert(name, background, value, limit=None, speed=None):
    s = Scene(name, HOME_BG)
    home_scene = home("")
    s.items = list(home_scene.items)  # the alert lies over the home page
    s.align(background, "center")
    low = limit is None
    vy = H // 2 - 37 // 2 + (10 if low else 30)
    s.row([f"w_{d}" for d in digits(value)], W // 2 - 138 // 2 + 50, vy, 138, 37)
    if not low:
        s.row([f"w_{d}" for d in digits(limit)], W // 2 - 138 // 2 + 40, H // 2 - 37 // 2 - 20, 138, 37)
        big = digits(speed)
        rx, rw = (34, 138) if speed > 99 else (43, 46 * len(big))
        s.row([f"b_{d}" for d in big], rx, H // 2 - 37 // 2 - 3, rw, 37, centred=False)
    return s


def hud(name, hh, mm):
    s = Scene(name, HUD_BG)
    names = [f"icon_b{hh // 10}", f"icon_b{hh % 10}", "icon_colon", f"icon_b{mm // 10}", f"icon_b{mm % 10}"]
    return s.row(names, W // 2 - 150, H // 2 - 60, 300, 120, gap=15)


def scenes():
    out = [
        home("home_recording"),
        home("home_emergency_2k", rec="icon_emerg", res="icon_2k"),
        home("home_all_off", rec=None, sd="icon_sd_out", mic="icon_nomic", res="icon_fhd", gps="gps_off",
             wifi="icon_nowifi"),
    ]
    sheet = Scene("home_icons", HOME_BG)
    x = 4
    for name in ("icon_sd_in", "icon_sd_out", "icon_mic", "icon_nomic", "gps_open", "gps_off", "icon_wifi",
                 "icon_nowifi", "icon_recing", "icon_emerg", "icon_4k", "icon_2k", "icon_fhd"):
        sheet.image(name, x, 4)
        x += size_of(pic(name))[0] + 4
    out.append(sheet)
    digit_sheet = Scene("digits", "#11151b")  # the alert background behind the big digits
    digit_sheet.row([f"b_{d}" for d in range(5)], 10, 8, 230, 37, centred=False)
    digit_sheet.row([f"b_{d}" for d in range(5, 10)], 10, 50, 230, 37, centred=False)
    digit_sheet.rect(10, 100, 300, 50, "#ffffff")  # the disc and field behind the small digits
    digit_sheet.row([f"w_{d}" for d in range(10)], 10, 106, 300, 37, gap=8)
    out.append(digit_sheet)
    for notice in ("nosd", "sderror", "formatsd", "LowStorageSd", "rear_conn", "rear_disconn", "enter_parkmode"):
        for lang in ("ch", "en"):
            s = home(f"notice_{notice}_{lang}")
            if notice in ("nosd", "sderror", "formatsd", "LowStorageSd"):
                s.rect(W // 2 - 93, H // 2 - 50, 186, 100, "#ffffff")  # the opaque notice box
            out.append(s.align(f"{notice}_{lang}", "center"))
    app = home("home_app")
    out.append(app.rect(0, 0, W, H, "#ffffff").align("APP", "center"))
    fatigue = home("home_fatigue")
    out.append(fatigue.rect(0, 0, W, H, "#ffffff").align("FatigueReminder", "center"))
    out += [
        alert("alert_photo_60_35_250", "detect_photo", 250, limit=60, speed=35),
        alert("alert_photo2_120_128_1500", "detect_photo2", 1500, limit=120, speed=128),
        alert("alert_route_100_7_80", "detect_route", 80, limit=100, speed=7),
        alert("alert_lawing_300", "lawing", 300),
        alert("alert_park_error_45", "park_error", 45),
        hud("hud_0905", 9, 5),
        hud("hud_2359", 23, 59),
        hud("hud_1847", 18, 47),
        hud("hud_5678", 56, 78),
    ]
    toast = hud("dialog_toast_on_hud", 9, 5)
    toast.image("icon_toast_video_500x98", W // 2 - 250, H // 2 - 49)
    toast.label(W // 2, H // 2 + 6, "Video locked", "#ffffff", 16, "middle")
    out.append(toast)
    home_toast = home("dialog_toast_on_home")
    home_toast.image("icon_toast_video_500x98", W // 2 - 250, H // 2 - 49)
    home_toast.label(W // 2, H // 2 + 6, "Emergency video saved", "#ffffff", 16, "middle")
    out.append(home_toast)
    confirm = Scene("dialog_confirm", DIALOG_BG)
    confirm.image("icon_app_confirm_60x69", W // 2 - 30, H * 19 // 100)
    confirm.label(W // 2, H * 19 // 100 + 69 + 28 + 13, "Allow the phone app to connect?", "#ffffff", 15, "middle")
    confirm.label(W * 22 // 100 // 2, H - 9, "ok", "#ffffff", 16, "middle")
    out.append(confirm)
    return out


def main(argv):
    import argparse

    ap = argparse.ArgumentParser(description="Layout previews of the UI pictures.")
    ap.add_argument("--scale", type=int, default=1, help="enlarge by this whole factor")
    ap.add_argument("--only", default="", help="only the scenes whose name starts with this")
    ap.add_argument("out_dir", nargs="?", default=os.path.join(HERE, "preview"))
    args = ap.parse_args(argv[1:])
    os.makedirs(args.out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for s in scenes():
            if not s.name.startswith(args.only):
                continue
            src, raw = os.path.join(tmp, s.name + ".svg"), os.path.join(tmp, s.name + ".png")
            with open(src, "w", encoding="utf-8") as f:
                f.write(s.svg(args.scale))
            subprocess.run(["rsvg-convert", "-o", raw, src], check=True)
            w, h, rows = pngtool.read_png(raw)
            pngtool.process("rgb565", w, rows)
            pngtool.write_png(os.path.join(args.out_dir, s.name + ".png"), w, h, rows)


if __name__ == "__main__":
    main(sys.argv)
