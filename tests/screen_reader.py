"""Plays one hand of the running game from its AT-SPI tree alone, as a screen reader sees it.

Checks that the five card pictures are images named after their cards, that each hold button
describes its card and whether it is held, that after the draw the focus is on OK and OK's
description is the result, that after OK the focus is on Bet, and that every number in the
table and in the results window is labelled by its caption. Then, with the Advisor open and
its warning on: that its pages are read by name, that the chart's line deciding the deal says
so, that a costly draw asks its question with its two buttons, and that the hand stays as it
was when the question is declined. The Advisor is read in the desktop's language (LANGUAGE=ja:
Japanese), the table as the game always speaks. Exits non-zero on the first thing that is not so.
Usage: screen_reader.py X_WINDOW_ID
"""

import os
import re
import subprocess
import sys
import time

import pyatspi

import atspi_tree
from atspi_tree import fail, wait_for, walk

atspi_tree.NAME = "screen reader"

CARD = re.compile(r"^(Ace|[2-9]|10|Jack|Queen|King) of (Spades|Hearts|Clubs|Diamonds)$")
NUMBER = re.compile(r"^-?[0-9.]+$|^-$")

# What the Advisor says, in each language it speaks.
ENGLISH = {
    "title": "Advisor",
    "tabs": ["Holds", "Strategy", "Mistakes", "Session", "Progress", "Practice"],
    "warn": "Warn before a draw that gives away more than",
    "threshold": "Most a hold may give away",
    "chart": "Strategy chart",
    "deciding": r"^line ([0-9]+), decides this deal: (.+)$",
    "question": r"^Holding .* gives away [0-9.]+ per unit \([0-9.]+ points at bet 1\)\. The best .*\. Draw anyway\?$",
    "buttons": ["Change hold", "Draw"],
    "draw": "Draw",
    "mistakes": "Mistakes",
    "mistake": "{cards}: held {first}; best ",
    "heading": "This run, started ",
}
JAPANESE = {
    "title": "アドバイザー",
    "tabs": ["残し方", "戦略表", "ミス", "今回の推移", "上達", "練習"],
    "warn": "次より損な交換の前に確認する：",
    "threshold": "確認せずに交換してよい損の上限",
    "chart": "戦略表",
    "deciding": r"^([0-9]+)行目、この手はこの行に従います：(.+)$",
    "question": r"^.+を残すと、1ベットあたり[0-9.]+の損になります（ベット1では[0-9.]+点）。最善は.+。それでも交換しますか？$",
    "buttons": ["交換する", "残し方を変える"],
    "draw": "交換する",
    "mistakes": "ミス",
    "mistake": "{cards}：{first}を残した。最善は",
    "heading": "今回（",
}
SAYS = JAPANESE if os.environ.get("LANGUAGE", "").startswith("ja") else ENGLISH


def card_words(name):
    """A card as the Advisor names it, from the table's name for it."""
    if SAYS is ENGLISH:
        return name
    rank, suit = CARD.match(name).groups()
    suits = {"Spades": "スペード", "Hearts": "ハート", "Clubs": "クラブ", "Diamonds": "ダイヤ"}
    ranks = {"Ace": "A", "Jack": "J", "Queen": "Q", "King": "K"}
    return suits[suit] + "の" + ranks.get(rank, rank)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name.lower() == "tronvale":
            return app
    return None


def frame(app, title):
    for node in walk(app):
        if node.getRoleName() in ("frame", "dialog", "window", "alert") and node.name == title:
            return node
    return None


def find(root, role, name=None):
    return [n for n in walk(root) if n.getRoleName() == role and (name is None or n.name == name)]


def left_of(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x


def press(button):
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("press", "Press", "click", "toggle", "Toggle"):
            action.doAction(i)
            return
    fail(f"{button.name} has no press action")


def focused(root):
    for node in walk(root):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def click(node):
    """A real mouse click in the middle of the control: an AT-SPI press would wait for any
    modal window the press opens."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                    "click", "1"], check=True)


def game_menu(window, key):
    """An item of the Game menu by keys, the table given the keyboard first: Alt, Enter opens
    Game, then the item's letter."""
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    subprocess.run(["xdotool", "key", "--window", window, "alt"], check=True)
    time.sleep(0.3)
    subprocess.run(["xdotool", "key", "--window", window, "Return"], check=True)
    time.sleep(0.3)
    subprocess.run(["xdotool", "key", "--window", window, key], check=True)


def question(app):
    for node in walk(app):
        if node.getRoleName() == "alert" and node.name == SAYS["title"]:
            return node
    return None


def labelled_by(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return []


def check_values_labelled(root, where):
    values = [n for n in find(root, "label") if NUMBER.match(n.name)]
    if not values:
        fail(f"no numbers found in {where}")
    for value in values:
        if not labelled_by(value):
            fail(f"the number {value.name!r} in {where} is labelled by nothing")
    return len(values)


def main():
    window = sys.argv[1]
    app = wait_for("the game on the accessibility bus", application)
    table = wait_for("the table", lambda: frame(app, "Tronvale"))

    images = sorted(find(table, "image"), key=left_of)
    holds = sorted(find(table, "push button", "Hold"), key=left_of)
    if len(images) != 5 or len(holds) != 5:
        fail(f"{len(images)} card images and {len(holds)} hold buttons instead of five each")
    if [i.name for i in images] != ["Card back"] * 5:
        fail(f"before the deal the cards read {[i.name for i in images]}")

    (bet,) = find(table, "push button", "Bet")
    (draw,) = find(table, "push button", "配る")
    (ok,) = find(table, "push button", "OK")
    print(f"screen reader: {check_values_labelled(table, 'the table')} numbers on the table, each labelled")

    press(bet)
    press(wait_for("配る enabled", lambda: draw if draw.getState().contains(pyatspi.STATE_ENABLED) else None))
    wait_for("the dealt cards", lambda: all(CARD.match(i.name) for i in images))
    cards = [i.name for i in images]
    if len(set(cards)) != 5:
        fail(f"the names of the dealt cards repeat: {cards}")
    for n, (image, hold) in enumerate(zip(images, holds), start=1):
        expected = f"Card {n}: {image.name}. Key {n}"
        if hold.description != expected:
            fail(f"hold button {n} says {hold.description!r}, not {expected!r}")
    print(f"screen reader: dealt {', '.join(cards)}")

    press(holds[0])
    held = f"Card 1: {cards[0]}, held. Key 1"
    wait_for("the first card held", lambda: holds[0].description == held)
    if holds[0].name != "Change":
        fail(f"the held card's button is called {holds[0].name!r}")

    press(draw)
    wait_for("the focus on OK", lambda: getattr(focused(table), "name", None) == "OK")
    status = [n for n in find(table, "label") if labelled_by(n) == ["Status："]]
    if len(status) != 1 or ok.description != status[0].name or not ok.description.endswith("OK を押してください"):
        fail(f"OK says {ok.description!r}, the status line {[s.name for s in status]}")
    if images[0].name != cards[0]:
        fail("the held card changed")
    print(f"screen reader: judged, OK in focus says {ok.description!r}")

    press(ok)
    wait_for("the focus on Bet", lambda: getattr(focused(table), "name", None) == "Bet")
    wait_for("the card backs", lambda: [i.name for i in images] == ["Card back"] * 5)
    print("screen reader: after OK the focus is on Bet")

    # The results window opens modally from the menu; a menu action through AT-SPI would wait
    # for it to close, so the menu is worked from the keyboard: Alt, Enter opens Game, t 成績.
    subprocess.run(["xdotool", "key", "--window", window, "alt"], check=True)
    time.sleep(0.3)
    subprocess.run(["xdotool", "key", "--window", window, "Return"], check=True)
    wait_for("the Game menu", lambda: any(m.getState().contains(pyatspi.STATE_SHOWING)
                                          for m in find(table, "popup menu")))
    subprocess.run(["xdotool", "key", "--window", window, "t"], check=True)
    results = wait_for("the results window", lambda: frame(app, "成績表"))
    count = check_values_labelled(results, "the results window")
    print(f"screen reader: {count} numbers in the results window, each labelled")
    (close,) = find(results, "push button", "Ok")
    press(close)
    wait_for("the results window to close", lambda: not results.getState().contains(pyatspi.STATE_SHOWING))

    advise(app, window, table, images, holds, bet, draw)


def advise(app, window, table, images, holds, bet, draw):
    # A key can be lost while the focus is on its way back from the results window: try again.
    for _ in range(3):
        game_menu(window, "v")
        try:
            advisor = wait_for("the Advisor", lambda: frame(app, SAYS["title"]), seconds=3)
            break
        except SystemExit:
            subprocess.run(["xdotool", "key", "--window", window, "Escape"], check=True)
    else:
        fail("the Advisor did not open from the Game menu")
    tabs = [t.name for t in find(advisor, "page tab")]
    if tabs != SAYS["tabs"]:
        fail(f"the Advisor's pages read {tabs}")
    for name in tabs:
        if not [n for n in walk(advisor) if n.name == name and n.getRoleName() != "page tab"]:
            fail(f"no page named {name!r} under its tab")
    (warn,) = find(advisor, "check box", SAYS["warn"])
    press(warn)
    wait_for("the warning on", lambda: warn.getState().contains(pyatspi.STATE_CHECKED))
    (threshold,) = [n for n in find(advisor, "spin button") if n.name.startswith(SAYS["threshold"])]
    threshold.queryValue().currentValue = 0.0
    wait_for("the threshold at 0.00", lambda: threshold.queryValue().currentValue == 0.0)
    print(f"screen reader: the Advisor's pages {', '.join(tabs)}; the warning on at 0.00")

    # A deal marks the chart's line that decides it, and the line says so.
    press(bet)
    press(wait_for("配る enabled", lambda: draw if draw.getState().contains(pyatspi.STATE_ENABLED) else None))
    wait_for("the dealt cards", lambda: all(CARD.match(i.name) for i in images))
    cards = [i.name for i in images]
    (chart,) = find(advisor, "list", SAYS["chart"])
    deciding = re.compile(SAYS["deciding"])
    marked = wait_for("the deciding line", lambda: [(n, c.name) for n, c in enumerate(walk_items(chart))
                                                    if deciding.match(c.name or "")])
    if len(marked) != 1 or int(deciding.match(marked[0][1]).group(1)) != marked[0][0] + 1:
        fail(f"the chart's marked lines read {marked}")
    print(f"screen reader: {marked[0][1]}")

    # The first card alone gives something away: the question comes first, and declined,
    # the hand waits as it was.
    press(holds[0])
    wait_for("the first card held", lambda: holds[0].name == "Change")
    click(draw)
    asked = wait_for("the Advisor's question", lambda: question(app))
    text = " ".join(n.name for n in find(asked, "label") if n.name)
    if not re.match(SAYS["question"], text):
        fail(f"the question reads {text!r}")
    buttons = sorted(b.name for b in find(asked, "push button"))
    if buttons != SAYS["buttons"]:
        fail(f"the question's buttons read {buttons}")
    print(f"screen reader: asked {text!r} with {buttons}")
    subprocess.run(["xdotool", "key", "Escape"], check=True)
    wait_for("the question gone", lambda: question(app) is None)
    if [i.name for i in images] != cards or holds[0].name != "Change":
        fail("a declined draw changed the hand")

    click(draw)
    asked = wait_for("the question again", lambda: question(app))
    (go,) = find(asked, "push button", SAYS["draw"])
    press(go)
    wait_for("the focus on OK", lambda: getattr(focused(table), "name", None) == "OK")
    (mistakes,) = find(advisor, "list", SAYS["mistakes"])
    # The run's heading, then its mistakes.
    rows = wait_for("the mistake listed", lambda: [c.name for c in walk_items(mistakes)])
    if not rows or not rows[0].startswith(SAYS["heading"]):
        fail(f"the mistakes start with no heading of this run: {rows!r}")
    rows = rows[1:]
    separator = ", " if SAYS is ENGLISH else "、"
    mistake = SAYS["mistake"].format(cards=separator.join(map(card_words, cards)), first=card_words(cards[0]))
    if len(rows) != 1 or not rows[0].startswith(mistake):
        fail(f"the mistakes read {rows}")
    print(f"screen reader: drawn; the mistake reads {rows[0]!r}")


def walk_items(node):
    return [c for c in walk(node) if c.getRoleName() in ("list item", "table cell")]


main()
