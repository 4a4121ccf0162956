#!/usr/bin/env python3
"""Writes Velmo's line icons and small marks as SVG into src/resources/images.

White line drawings on a 24-point grid with round caps and joins; a few carry the
accent violet. Run from anywhere: python3 tools/artwork/icons.py
"""
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "resources", "images")
ACCENT = "#7B6CF6"
ACCENT_LIGHT = "#A99CFF"
INK = "#1B1740"


def svg(body, size=24, view=24, stroke=1.6, extra_defs=""):
    defs = f"<defs>{extra_defs}</defs>" if extra_defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {view} {view}">'
            f'{defs}<g fill="none" stroke="#FFFFFF" stroke-width="{stroke}" stroke-linecap="round" '
            f'stroke-linejoin="round">{body}</g></svg>\n')


def n(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def star_path(cx, cy, outer, inner, points=5, rotation=-90):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(f"{n(x)} {n(y)}" for x, y in pts) + "Z"


def sparkle_path(cx, cy, r):
    """A four-pointed twinkle with concave sides."""
    k = r * 0.22
    return (f"M{n(cx)} {n(cy - r)} Q{n(cx + k)} {n(cy - k)} {n(cx + r)} {n(cy)} "
            f"Q{n(cx + k)} {n(cy + k)} {n(cx)} {n(cy + r)} Q{n(cx - k)} {n(cy + k)} {n(cx - r)} {n(cy)} "
            f"Q{n(cx - k)} {n(cy - k)} {n(cx)} {n(cy - r)}Z")


def gear_path(cx, cy, outer, inner, teeth=8):
    pts = []
    step = 360 / teeth
    for i in range(teeth):
        base = i * step - 90
        for (da, r) in ((-step * 0.30, inner), (-step * 0.17, outer), (step * 0.17, outer), (step * 0.30, inner)):
            a = math.radians(base + da)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(f"{n(x)} {n(y)}" for x, y in pts) + "Z"


def arc_point(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def skip15(forward):
    cx, cy, r = 12, 13, 8.3
    sx, sy = arc_point(cx, cy, r, -90)
    ex, ey = arc_point(cx, cy, r, 205)
    arc = f'<path d="M{n(sx)} {n(sy)} A{r} {r} 0 1 1 {n(ex)} {n(ey)}"/>'
    head = f'<path d="M{n(sx + 2.4)} {n(sy - 2.4)} L{n(sx)} {n(sy)} L{n(sx + 2.4)} {n(sy + 2.4)}"/>'
    group = arc + head
    if forward:
        group = f'<g transform="translate(24 0) scale(-1 1)">{group}</g>'
    digits = ('<path stroke-width="1.45" d="M8.6 11.2 L10.1 10.2 V16.4"/>'
              '<path stroke-width="1.45" d="M15.6 10.2 H12.7 L12.4 12.9 C12.8 12.6 13.3 12.5 13.8 12.5 '
              'C15 12.5 15.8 13.3 15.8 14.45 C15.8 15.6 14.95 16.45 13.75 16.45 C12.95 16.45 12.35 16.05 12.05 15.5"/>')
    return svg(group + digits, size=36, stroke=1.6)


def crescent(cx, cy, r, cut_dx, cut_dy, cut_r):
    """A crescent as a path: the disk minus an offset disk (outer arc then inner arc)."""
    # Intersections of the two circles.
    d = math.hypot(cut_dx, cut_dy)
    a = (r * r - cut_r * cut_r + d * d) / (2 * d)
    h = math.sqrt(max(r * r - a * a, 0))
    ux, uy = cut_dx / d, cut_dy / d
    px, py = cx + a * ux, cy + a * uy
    p1 = (px - h * uy, py + h * ux)
    p2 = (px + h * uy, py - h * ux)
    return (f"M{n(p1[0])} {n(p1[1])} A{n(r)} {n(r)} 0 1 1 {n(p2[0])} {n(p2[1])} "
            f"A{n(cut_r)} {n(cut_r)} 0 0 0 {n(p1[0])} {n(p1[1])}Z")


ICONS = {}

# Tab bar
ICONS["homeIcon"] = svg(
    '<path d="M4 10.2 L12 3.8 L20 10.2 V19 A1.8 1.8 0 0 1 18.2 20.8 H5.8 A1.8 1.8 0 0 1 4 19 Z"/>'
    '<path d="M9.6 20.8 V15.6 A2.4 2.4 0 0 1 14.4 15.6 V20.8"/>')
ICONS["storiesIcon"] = svg(
    '<path d="M12 6.6 C10.2 5.2 7.4 4.6 3.6 4.8 V18.4 C7.4 18.2 10.2 18.8 12 20.2 '
    'C13.8 18.8 16.6 18.2 20.4 18.4 V4.8 C16.6 4.6 13.8 5.2 12 6.6 Z"/><path d="M12 6.6 V20.2"/>')
ICONS["musicIcon"] = svg(
    '<path d="M9 17.6 V5.8 L20 3.6 V15.6"/><path d="M9 9.2 L20 7"/>'
    '<circle cx="6.4" cy="17.6" r="2.6"/><circle cx="17.4" cy="15.6" r="2.6"/>')
LOTUS = ('<path d="M12 4.6 C14 6.6 15 8.9 15 11.4 C15 13.8 14 15.7 12 17.2 C10 15.7 9 13.8 9 11.4 '
         'C9 8.9 10 6.6 12 4.6 Z"/>'
         '<path d="M9.1 9 C6.9 8.5 4.8 8.9 3.2 10 C3.6 14.5 7 17.2 12 17.2"/>'
         '<path d="M14.9 9 C17.1 8.5 19.2 8.9 20.8 10 C20.4 14.5 17 17.2 12 17.2"/>'
         '<path d="M6.5 20.2 H17.5"/>')
ICONS["meditationIcon"] = svg(LOTUS)
ICONS["settingIcon"] = svg(f'<path d="{gear_path(12, 12, 9.3, 7.1, 8)}"/><circle cx="12" cy="12" r="2.9"/>')

# Settings rows
ICONS["aboutIcon"] = svg('<circle cx="12" cy="12" r="9"/><path d="M12 11 V16.4"/>'
                         '<circle cx="12" cy="7.8" r="1.05" fill="#FFFFFF" stroke="none"/>')
ICONS["accountIcon"] = svg('<circle cx="12" cy="8.2" r="3.9"/>'
                           '<path d="M4.6 20.2 C5.7 16.6 8.5 14.6 12 14.6 C15.5 14.6 18.3 16.6 19.4 20.2"/>')
ICONS["contactUsIcon"] = svg('<rect x="3.2" y="5.4" width="17.6" height="13.2" rx="2.6"/>'
                             '<path d="M4.2 7.2 L12 12.8 L19.8 7.2"/>')
ICONS["privacyIcon"] = svg('<path d="M12 3 L19 5.9 V11.4 C19 15.8 16.1 19.4 12 21 C7.9 19.4 5 15.8 5 11.4 V5.9 Z"/>'
                           '<path d="M9 12 L11.2 14.2 L15.2 10"/>')
ICONS["rateIcon"] = svg(f'<path d="{star_path(12, 12.6, 9.2, 4.1)}"/>')
ICONS["settingSupportIcon"] = svg(
    '<path d="M4.4 14 V12 A7.6 7.6 0 0 1 19.6 12 V14"/>'
    '<rect x="3.4" y="13.2" width="4.2" height="6.2" rx="1.6"/><rect x="16.4" y="13.2" width="4.2" height="6.2" rx="1.6"/>'
    '<path d="M18.6 19.4 C18.6 20.6 17.2 21.3 14.6 21.3 H12.8"/>')
ICONS["shareIcon"] = svg('<path d="M12 3.2 V14.6"/><path d="M7.8 7.4 L12 3.2 L16.2 7.4"/>'
                         '<path d="M8.4 10.2 H6.8 A1.8 1.8 0 0 0 5 12 V19 A1.8 1.8 0 0 0 6.8 20.8 H17.2 '
                         'A1.8 1.8 0 0 0 19 19 V12 A1.8 1.8 0 0 0 17.2 10.2 H15.6"/>')
ICONS["termsIcon"] = svg('<path d="M6.8 3.2 H14.6 L19 7.6 V19 A1.8 1.8 0 0 1 17.2 20.8 H6.8 A1.8 1.8 0 0 1 5 19 '
                         'V5 A1.8 1.8 0 0 1 6.8 3.2 Z"/><path d="M14.4 3.4 V7.8 H18.8"/>'
                         '<path d="M8.6 12 H15.4 M8.6 15.6 H15.4 M8.6 8.6 H11.4"/>')
ICONS["deleteIcon"] = svg('<path d="M4.4 6.6 H19.6"/><path d="M9.4 6.6 V4.9 C9.4 4.1 10 3.4 10.8 3.4 H13.2 '
                          'C14 3.4 14.6 4.1 14.6 4.9 V6.6"/><path d="M6.4 6.6 L7.3 19.2 A1.9 1.9 0 0 0 9.2 20.8 '
                          'H14.8 A1.9 1.9 0 0 0 16.7 19.2 L17.6 6.6"/><path d="M10.2 10.6 V16.8 M13.8 10.6 V16.8"/>')
ICONS["voiceIcon"] = svg('<path d="M3.8 10 V14 M7.9 7 V17 M12 3.8 V20.2 M16.1 7.6 V16.4 M20.2 10.4 V13.6"/>',
                         stroke=1.9)
ICONS["backButtonIcon"] = svg('<path d="M15.2 4.4 L7.6 12 L15.2 19.6"/>', stroke=2)
ICONS["closeIcon"] = svg('<path d="M6 6 L18 18 M18 6 L6 18"/>', stroke=1.9)
ICONS["roundeCloseIcon"] = svg('<circle cx="12" cy="12" r="11" fill="#FFFFFF" fill-opacity="0.14" stroke="#FFFFFF" '
                               'stroke-opacity="0.22" stroke-width="1"/><path d="M8.4 8.4 L15.6 15.6 M15.6 8.4 L8.4 15.6"/>',
                               size=30)
ICONS["clearIcon"] = svg('<circle cx="12" cy="12" r="9.2" fill="#FFFFFF" fill-opacity="0.22" stroke="none"/>'
                         '<path d="M9.2 9.2 L14.8 14.8 M14.8 9.2 L9.2 14.8"/>')
ICONS["searchIcon"] = svg('<circle cx="10.6" cy="10.6" r="6.6"/><path d="M15.6 15.6 L20.4 20.4"/>', stroke=1.8)
ICONS["updateIcon"] = svg('<path d="M12 3.6 V14.2"/><path d="M7.8 10 L12 14.2 L16.2 10"/>'
                          '<path d="M4.6 14.8 V17.6 A2.6 2.6 0 0 0 7.2 20.2 H16.8 A2.6 2.6 0 0 0 19.4 17.6 V14.8"/>',
                          size=50)

# Player
ICONS["backward15Icon"] = skip15(False)
ICONS["forward15Icon"] = skip15(True)
ICONS["sleepPlayIcon"] = svg(f'<path fill="{INK}" stroke="{INK}" stroke-width="1.4" d="M7.2 4.9 V19.1 '
                             'C7.2 20 8.2 20.5 8.9 20 L19 12.9 C19.6 12.5 19.6 11.5 19 11.1 L8.9 4 C8.2 3.5 7.2 4 7.2 4.9 Z"/>')
ICONS["sleepPauseIcon"] = svg(f'<rect fill="{INK}" stroke="none" x="5.6" y="3.8" width="4.6" height="16.4" rx="1.6"/>'
                              f'<rect fill="{INK}" stroke="none" x="13.8" y="3.8" width="4.6" height="16.4" rx="1.6"/>')
ICONS["lock"] = svg('<rect x="5" y="10.4" width="14" height="10.2" rx="2.6"/><path d="M8 10.4 V7.6 A4 4 0 0 1 16 7.6 V10.4"/>'
                    '<path d="M12 14.4 V16.6"/>', stroke=1.9)
ICONS["unlockIcon"] = svg('<rect x="5" y="10.4" width="14" height="10.2" rx="2.6"/><path d="M8 10.4 V7.6 A4 4 0 0 1 15.7 6"/>'
                          '<path d="M12 14.4 V16.6"/>', stroke=1.9)

# Item cards: the start mark, and the tiny one of the duration pill.
ICONS["pauseIcon"] = svg('<circle cx="12" cy="12" r="10.6" stroke-width="1.3"/>'
                         '<path fill="#FFFFFF" stroke-width="1" d="M9.8 8.1 V15.9 C9.8 16.5 10.4 16.8 10.9 16.5 '
                         'L16.6 12.6 C17 12.3 17 11.7 16.6 11.4 L10.9 7.5 C10.4 7.2 9.8 7.5 9.8 8.1 Z"/>', size=48)
ICONS["smallPauseIcon"] = svg('<path fill="#FFFFFF" stroke-width="2" d="M6.5 4.5 V19.5 L19.5 12 Z"/>', size=12)

# Streak days
ICONS["streakEmptyIcon"] = svg('<circle cx="12" cy="12" r="10" stroke-opacity="0.45" stroke-width="1.5" '
                               'stroke-dasharray="2.6 2.9"/>'
                               f'<path d="{crescent(12, 12, 4.6, 2.6, -2, 4.1)}" fill="#FFFFFF" fill-opacity="0.3" stroke="none"/>',
                               size=32)
ICONS["streakFillIcon"] = svg(
    f'<circle cx="12" cy="12" r="11" fill="url(#fill)" stroke="{ACCENT_LIGHT}" stroke-width="1"/>'
    f'<path d="{crescent(12, 12, 5.6, 3, -2.4, 5)}" fill="#FFFFFF" stroke="none"/>'
    f'<path d="{sparkle_path(16.9, 7.6, 1.5)}" fill="#FFFFFF" stroke="none"/>',
    size=32,
    extra_defs=f'<linearGradient id="fill" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9A8CFF"/>'
               f'<stop offset="1" stop-color="#5B4BD6"/></linearGradient>')

# Content-type marks of the item cards (small, so heavier lines).
ICONS["bookIcon"] = svg('<path d="M12 6.4 C10.2 5 7.4 4.4 3.4 4.6 V18.6 C7.4 18.4 10.2 19 12 20.4 '
                        'C13.8 19 16.6 18.4 20.6 18.6 V4.6 C16.6 4.4 13.8 5 12 6.4 Z"/><path d="M12 6.4 V20.4"/>',
                        size=28, stroke=2.3)
ICONS["detailMusicIcon"] = svg('<path d="M9 17.4 V5.6 L20 3.4 V15.4"/><circle cx="6.4" cy="17.4" r="2.7" fill="#FFFFFF"/>'
                               '<circle cx="17.4" cy="15.4" r="2.7" fill="#FFFFFF"/>', size=28, stroke=2.3)
ICONS["detailMeditationIcon"] = svg(LOTUS, size=28, stroke=2.3)


# Quiz options: white lines with a touch of the accent.
def quiz(body, accent_body=""):
    return svg(body + accent_body, size=40)


ICONS["onboardingStoryIcon"] = quiz(
    '<path d="M12 7.6 C10.3 6.3 7.8 5.8 4.2 6 V18.8 C7.8 18.6 10.3 19.1 12 20.4 C13.7 19.1 16.2 18.6 19.8 18.8 V6 '
    'C16.2 5.8 13.7 6.3 12 7.6 Z"/><path d="M12 7.6 V20.4"/>',
    f'<path d="{sparkle_path(17.4, 3.4, 2.2)}" fill="{ACCENT_LIGHT}" stroke="none"/>')
ICONS["onboardingMeditationIcon"] = quiz(LOTUS, f'<circle cx="12" cy="2.6" r="1.3" fill="{ACCENT_LIGHT}" stroke="none"/>')
ICONS["onboardingMusicIcon"] = quiz(
    '<path d="M9 17.6 V5.8 L20 3.6 V15.6"/><circle cx="6.4" cy="17.6" r="2.6"/><circle cx="17.4" cy="15.6" r="2.6"/>',
    f'<path d="M9 9.2 L20 7" stroke="{ACCENT_LIGHT}"/>')
ICONS["mindIcon"] = quiz(
    '<path d="M13.6 20.6 V17.4 H16.2 A1.6 1.6 0 0 0 17.8 15.8 V13.4 L19.6 12.8 L17.8 9.6 '
    'C17.6 5.8 14.9 3.4 11.2 3.4 C7.3 3.4 4.4 6.3 4.4 10.1 C4.4 12.5 5.5 14.3 7.2 15.5 V20.6"/>',
    f'<path d="{crescent(11.2, 10, 3.4, 1.9, -1.5, 3.1)}" fill="{ACCENT_LIGHT}" stroke="none"/>')
ICONS["stressIcon"] = quiz(
    '<path d="M3.6 9 C5.6 7 7.6 7 9.6 9 S13.6 11 15.6 9 S19.6 7 20.4 8"/>'
    '<path d="M3.6 15 C5.6 13 7.6 13 9.6 15 S13.6 17 15.6 15 S19.6 13 20.4 14"/>',
    f'<path d="M3.6 12 C5.6 10 7.6 10 9.6 12 S13.6 14 15.6 12 S19.6 10 20.4 11" stroke="{ACCENT_LIGHT}"/>')
ICONS["fallSleepIcon"] = quiz(
    f'<path d="{crescent(10.4, 13.2, 7.2, 4.2, -3.4, 6.4)}"/>',
    f'<path stroke="{ACCENT_LIGHT}" stroke-width="1.4" d="M15.4 3.6 H19.2 L15.4 7.8 H19.2"/>'
    f'<path stroke="{ACCENT_LIGHT}" stroke-width="1.2" d="M19.6 9.8 H21.6 L19.6 12.2 H21.6"/>')
ICONS["happinessIcon"] = quiz(
    '<circle cx="12" cy="12" r="8.6"/><path d="M8.2 13.8 C9.2 15.6 10.5 16.4 12 16.4 C13.5 16.4 14.8 15.6 15.8 13.8"/>'
    '<path d="M8.8 9.4 C9.2 8.7 10 8.7 10.4 9.4 M13.6 9.4 C14 8.7 14.8 8.7 15.2 9.4"/>',
    f'<path d="{sparkle_path(19.6, 4.4, 2.2)}" fill="{ACCENT_LIGHT}" stroke="none"/>')
ICONS["performanceIcon"] = quiz(
    '<path d="M3.8 20.2 H20.2"/><path d="M6.4 16.6 V13.6 M10.8 16.6 V11 M15.2 16.6 V8.6"/>',
    f'<path stroke="{ACCENT_LIGHT}" d="M5 10.4 L10 6.4 L13.2 8.6 L19.4 3.8"/><path stroke="{ACCENT_LIGHT}" d="M15.6 3.8 H19.4 V7.4"/>')
ICONS["ambientIcon"] = quiz(
    '<path d="M4 9.4 H7.2 L11.6 5.4 V18.6 L7.2 14.6 H4 Z"/>',
    f'<path stroke="{ACCENT_LIGHT}" d="M14.6 9 C15.6 10.6 15.6 13.4 14.6 15 M17.4 6.6 C19.4 9.6 19.4 14.4 17.4 17.4"/>')

# Study marks of the sleep-science page: a hall of learning and a scholar's crest.
ICONS["univerCityIcon"] = svg(
    f'<rect x="0.8" y="0.8" width="22.4" height="22.4" rx="6" fill="url(#tile)" stroke="{ACCENT_LIGHT}" '
    'stroke-opacity="0.6" stroke-width="0.8"/>'
    '<path stroke-width="1.2" d="M5 9.4 L12 5.4 L19 9.4 Z"/><path stroke-width="1.2" d="M6.2 9.6 V15.8 M9.4 9.6 V15.8 '
    'M14.6 9.6 V15.8 M17.8 9.6 V15.8 M12 9.6 V15.8"/><path stroke-width="1.2" d="M4.6 16.2 H19.4 M4 18.6 H20"/>',
    size=48,
    extra_defs='<linearGradient id="tile" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#8B7DFA"/>'
               '<stop offset="1" stop-color="#3E3396"/></linearGradient>')
ICONS["harvardUniversityIcon"] = svg(
    f'<rect x="0.8" y="0.8" width="22.4" height="22.4" rx="6" fill="url(#tile)" stroke="{ACCENT_LIGHT}" '
    'stroke-opacity="0.6" stroke-width="0.8"/>'
    '<path stroke-width="1.2" d="M12 4.4 L18 6.6 V11.4 C18 15 15.6 17.8 12 19.4 C8.4 17.8 6 15 6 11.4 V6.6 Z"/>'
    '<path stroke-width="1.1" d="M12 9.6 C11 8.9 9.8 8.6 8.4 8.7 V13.6 C9.8 13.5 11 13.8 12 14.5 '
    'C13 13.8 14.2 13.5 15.6 13.6 V8.7 C14.2 8.6 13 8.9 12 9.6 Z M12 9.6 V14.5"/>',
    size=48,
    extra_defs='<linearGradient id="tile" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#6F8BF5"/>'
               '<stop offset="1" stop-color="#2F2B7E"/></linearGradient>')


def laurel(side):
    """One branch of a laurel wreath; side is -1 (left) or 1 (right)."""
    leaves = []
    cx, cy, r = 12, 12.6, 8.2

    def leaf(x, y, direction, length, width):
        a = math.radians(direction)
        lx, ly = x + length * math.cos(a), y + length * math.sin(a)
        mx, my = (x + lx) / 2, (y + ly) / 2
        nx, ny = -(ly - y) * width, (lx - x) * width
        return (f"M{n(x)} {n(y)} Q{n(mx + nx)} {n(my + ny)} {n(lx)} {n(ly)} "
                f"Q{n(mx - nx)} {n(my - ny)} {n(x)} {n(y)}Z")

    for i in range(5):
        deg = 108 + i * 26  # from the bottom up the left side
        x, y = arc_point(cx, cy, r, deg)
        leaves.append(leaf(x, y, deg + 55, 3.6, 0.36))   # outside the ring
        leaves.append(leaf(x, y, deg + 120, 3.0, 0.36))  # inside the ring
    sx, sy = arc_point(cx, cy, r, 100)
    ex, ey = arc_point(cx, cy, r, 226)
    stem = f"M{n(sx)} {n(sy)} A{r} {r} 0 0 1 {n(ex)} {n(ey)}"
    body = f'<path d="{stem}"/><path fill="#FFFFFF" stroke="none" d="{" ".join(leaves)}"/>'
    if side > 0:
        body = f'<g transform="translate(24 0) scale(-1 1)">{body}</g>'
    return body


ICONS["testimonialIcon"] = svg(laurel(-1) + laurel(1) +
                               f'<path d="{star_path(12, 11.4, 4.4, 1.9)}" fill="{ACCENT_LIGHT}" stroke="none"/>',
                               size=48, stroke=1.1)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, text in ICONS.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(text)
    print(f"wrote {len(ICONS)} icons to {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
