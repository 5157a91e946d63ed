"""The game's one look: colours and the texts that stand on the pictures."""

# Twilight blues with warm gold accents and cream lettering.
INK = "#07101f"          # outlines and shadows
NIGHT = "#0d1a2e"        # panel fill
PANEL_EDGE = "#c9a45c"   # gold rims
GOLD = "#e8c476"
GOLD_LIGHT = "#f7e2a8"
CREAM = "#f8f1e0"
MUTED = "#9aa4ae"

# Button plates by state: (gradient top, gradient bottom, rim, caption top, caption bottom).
BUTTON_STATES = {
    "up": ("#2c6a80", "#173b4d", "#c9a45c", "#fff8e6", "#efdcb0"),
    "over": ("#3c8aa3", "#1f5367", "#f3d58c", "#ffffff", "#fbe7b5"),
    "down": ("#143344", "#1f4d60", "#e8c476", "#f3e2b8", "#dcc48e"),
    "off": ("#3b4650", "#2a323a", "#6d757c", "#8f979e", "#7c848b"),
}

# Digits on the board.
DIGIT_GIVEN = ("#bfe3ff", "#7fbcf2")
DIGIT_PLAYER = ("#ffffff", "#efe6d2")
DIGIT_CONFLICT = ("#ff8a80", "#f0474f")
DIGIT_PENCIL = "#e9d9a6"

CURSOR = "#f3cf78"
PENCIL_CURSOR = "#7fe0c4"
CONFLICT = "#ff5a5f"

# Captions of the buttons, by the stem of their image names.
CAPTIONS = {
    "i/menu/play": "Play",
    "i/menu/options": "Options",
    "i/menu/highscores": "High Scores",
    "i/menu/help": "How to Play",
    "i/menu/quit": "Quit",
    "i/menu/mainmenu": "Main Menu",
    "i/menu/continue": "Continue",
    "i/menu/create": "New",
    "i/menu/delete": "Delete",
    "i/menu/popup_quit": "Quit",
    "i/menu/popup_cancel": "Cancel",
    "i/menu/popup_delete": "Delete",
    "i/menu/popup_enter": "OK",
    "i/game/newpuzzle": "New Puzzle",
    "i/game/clear": "Clear",
    "i/game/undo": "Undo",
    "i/game/changedifficulty": "Change Difficulty",
    "i/game/mainmenu": "Main Menu",
}

DIFFICULTIES = ["Easy", "Medium", "Difficult", "Expert"]
