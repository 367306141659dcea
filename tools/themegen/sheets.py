# The 33 built-in style sheets: one shared style vocabulary, each sheet a font
# and a palette. Every sheet defines every style name the print formats use.

# Font numbers of the fixed font table of every document.
ARIAL, BOOK_ANTIQUA, BOOKMAN, COURIER, GARAMOND, GEORGIA, LUCIDA, SYMBOL, TAHOMA, TIMES, \
    TREBUCHET, VERDANA, WEBDINGS, WINGDINGS, ARIAL_BLACK, IMPACT, COMIC, CENTURY_GOTHIC = range(18)

# Colour positions of the fixed colour table (names with "-" for blanks).
COLOURS = [
    "aquamarine", "bisque", "black", "blue", "brown", "chartreuse", "cyan", "dark-cyan",
    "dark-gray", "dark-green", "dark-magenta", "dark-red", "dark-slate-blue", "dark-yellow",
    "deep-sky-blue", "gold", "gray", "green", "light-blue", "light-green", "light-yellow",
    "lime-green", "magenta", "navy-blue", "olive-green", "orange", "peach-puff", "pink", "purple",
    "red", "sea-green", "silver", "slate-blue", "sky-blue", "turquoise", "white", "yellow", "brick",
    "cork", "yellow-cork", "dark-cork", "dark-silver", "gray-blue", "dark-navy-blue",
    "light-royal-blue", "violet", "dodger-blue", "sargasso-green", "royal-blue", "light-sea-green",
    "deep-purple", "steel-blue", "asphalt", "dark-golden-rod", "dark-grass", "grass", "red-brick",
]
RGB = {
    "aquamarine": (127, 255, 212), "bisque": (255, 228, 196), "black": (0, 0, 0),
    "blue": (0, 0, 255), "brown": (128, 64, 47), "chartreuse": (127, 255, 0),
    "cyan": (0, 255, 255), "dark-cyan": (0, 128, 128), "dark-gray": (90, 90, 90),
    "dark-green": (0, 128, 0), "dark-magenta": (128, 0, 128), "dark-red": (128, 0, 0),
    "dark-slate-blue": (72, 61, 139), "dark-yellow": (128, 128, 0),
    "deep-sky-blue": (0, 154, 205), "gold": (255, 215, 0), "gray": (128, 128, 128),
    "green": (0, 255, 0), "light-blue": (173, 216, 230), "light-green": (144, 238, 144),
    "light-yellow": (255, 255, 224), "lime-green": (150, 205, 0), "magenta": (255, 0, 255),
    "navy-blue": (0, 0, 128), "olive-green": (85, 107, 47), "orange": (255, 165, 0),
    "peach-puff": (255, 218, 185), "pink": (255, 157, 180), "purple": (160, 32, 240),
    "red": (255, 0, 0), "sea-green": (46, 139, 87), "silver": (214, 214, 214),
    "slate-blue": (106, 90, 205), "sky-blue": (135, 206, 235), "turquoise": (64, 224, 208),
    "white": (255, 255, 255), "yellow": (255, 255, 0), "brick": (102, 0, 0),
    "cork": (153, 102, 0), "yellow-cork": (153, 153, 0), "dark-cork": (102, 51, 0),
    "dark-silver": (158, 158, 158), "gray-blue": (102, 102, 153),
    "dark-navy-blue": (51, 0, 153), "light-royal-blue": (51, 102, 255), "violet": (153, 0, 255),
    "dodger-blue": (0, 102, 255), "sargasso-green": (0, 102, 102), "royal-blue": (51, 51, 204),
    "light-sea-green": (51, 153, 153), "deep-purple": (102, 51, 102), "steel-blue": (51, 102, 153),
    "asphalt": (61, 61, 69), "dark-golden-rod": (205, 149, 12), "dark-grass": (0, 102, 51),
    "grass": (0, 153, 51), "red-brick": (153, 0, 0),
}
# Backgrounds on which the writer turns text white.
DARK = {
    "black", "blue", "brown", "dark-cyan", "dark-gray", "dark-green", "dark-magenta", "dark-red",
    "dark-slate-blue", "dark-yellow", "deep-sky-blue", "gray", "navy-blue", "olive-green", "purple",
    "sea-green", "brick", "cork", "dark-cork", "gray-blue", "dark-navy-blue", "violet",
    "sargasso-green", "royal-blue", "deep-purple", "steel-blue", "asphalt", "dark-grass",
    "red-brick",
}


def cf(name):
    return COLOURS.index(name) + 1


class Palette:
    """accent: headings and titles; ink: body text; muted: secondary text;
    dark: bars and bands (a dark background); light: soft backgrounds;
    box: the boxed profile; highlight: a second strong background; shadow."""

    def __init__(self, accent, ink, muted, dark, light, box, highlight, shadow, rule=None):
        self.accent, self.ink, self.muted = accent, ink, muted
        self.dark, self.light, self.box = dark, light, box
        self.highlight, self.shadow = highlight, shadow
        self.rule = rule or accent


GREY = Palette(accent="black", ink="black", muted="dark-gray", dark="dark-gray", light="silver",
               box="silver", highlight="gray", shadow="dark-gray", rule="dark-gray")


class Sheet:
    def __init__(self, rid, name, font, palette, size=20, heading_font=None, bw_of=None,
                 name_size=36, caps=False):
        self.rid, self.name, self.font, self.p = rid, name, font, palette
        self.size = size
        self.heading_font = font if heading_font is None else heading_font
        self.name_size = name_size
        self.caps = caps
        self.bw_of = bw_of


def bw(sheet, rid):
    """The greyscale twin of a colour sheet: same fonts and sizes, grey palette."""
    return Sheet(rid, sheet.name + " Blanco y Negro", sheet.font, GREY, sheet.size,
                 sheet.heading_font, bw_of=sheet.name, name_size=sheet.name_size, caps=sheet.caps)


def colour_sheets():
    acero = Sheet(541, "Acero", TREBUCHET,
                  Palette("steel-blue", "black", "dark-gray", "steel-blue", "sky-blue", "light-blue",
                          "asphalt", "asphalt"))
    antiguo = Sheet(519, "Antiguo", BOOK_ANTIQUA,
                    Palette("dark-cork", "black", "dark-gray", "dark-cork", "bisque", "light-yellow",
                            "brown", "brown"), size=21, name_size=40)
    arcilla = Sheet(531, "Arcilla", TAHOMA,
                    Palette("red-brick", "black", "dark-gray", "brick", "peach-puff", "bisque",
                            "red-brick", "brick"), size=19)
    biblos = Sheet(510, "Biblos", GARAMOND,
                   Palette("dark-red", "black", "dark-gray", "dark-red", "bisque", "light-yellow",
                           "brick", "brick"), size=22, name_size=40)
    bosque = Sheet(516, "Bosque", VERDANA,
                   Palette("dark-grass", "black", "dark-gray", "dark-grass", "light-green",
                           "light-yellow", "sea-green", "dark-grass"), size=18, name_size=36)
    cantabrico = Sheet(535, "Cantábrico", TAHOMA,
                       Palette("sargasso-green", "black", "dark-gray", "sargasso-green",
                               "aquamarine", "light-blue", "dark-cyan", "sargasso-green"), size=19)
    cromado = Sheet(524, "Cromado", ARIAL,
                    Palette("asphalt", "black", "dark-gray", "asphalt", "silver", "silver",
                            "gray-blue", "dark-gray", rule="dark-silver"), size=19)
    elegante = Sheet(513, "Elegante", BOOK_ANTIQUA,
                     Palette("navy-blue", "black", "dark-gray", "navy-blue", "light-blue",
                             "light-blue", "royal-blue", "navy-blue"), size=21,
                     heading_font=CENTURY_GOTHIC, name_size=34, caps=True)
    encina = Sheet(529, "Encina", BOOKMAN,
                   Palette("olive-green", "black", "dark-gray", "olive-green", "light-yellow",
                           "light-yellow", "dark-cork", "olive-green"), size=19)
    georgia = Sheet(539, "Georgia", GEORGIA,
                    Palette("dark-slate-blue", "black", "dark-gray", "dark-slate-blue",
                            "light-blue", "light-blue", "gray-blue", "dark-slate-blue"), size=20)
    horreo = Sheet(537, "Hórreo", LUCIDA,
                   Palette("cork", "black", "dark-gray", "dark-cork", "bisque", "peach-puff",
                           "cork", "dark-cork"), size=19)
    orquidea = Sheet(521, "Orquídea", CENTURY_GOTHIC,
                     Palette("deep-purple", "black", "dark-gray", "deep-purple", "pink",
                             "peach-puff", "dark-magenta", "deep-purple"), size=19)
    plano = Sheet(533, "Plano", VERDANA,
                  Palette("gray-blue", "black", "dark-gray", "gray-blue", "silver", "light-blue",
                          "asphalt", "gray-blue"), size=18, name_size=36)
    return [acero, antiguo, arcilla, biblos, bosque, cantabrico, cromado, elegante, encina,
            georgia, horreo, orquidea, plano]


TWIN_IDS = {"Acero": 542, "Antiguo": 520, "Arcilla": 532, "Biblos": 511, "Bosque": 517,
            "Cantábrico": 536, "Cromado": 525, "Elegante": 514, "Encina": 530, "Georgia": 540,
            "Hórreo": 538, "Orquídea": 522, "Plano": 534}


def all_sheets():
    sheets = []
    for s in colour_sheets():
        sheets.append(s)
        sheets.append(bw(s, TWIN_IDS[s.name]))
    sheets += [
        Sheet(512, "Clásico", TIMES,
              Palette("dark-red", "black", "dark-gray", "dark-red", "bisque", "light-yellow",
                      "brick", "dark-red"), size=22, name_size=34, caps=True),
        Sheet(515, "Grises", ARIAL, GREY, size=19),
        Sheet(518, "Modernista", CENTURY_GOTHIC,
              Palette("dark-golden-rod", "black", "asphalt", "asphalt", "light-yellow",
                      "light-yellow", "dark-cork", "asphalt", rule="dark-golden-rod"), size=19,
              name_size=40),
        Sheet(523, "Normal", ARIAL,
              Palette("navy-blue", "black", "dark-gray", "navy-blue", "light-blue", "light-blue",
                      "steel-blue", "navy-blue"), size=20),
        Sheet(526, "Tecnológico", LUCIDA,
              Palette("dodger-blue", "black", "dark-gray", "asphalt", "light-blue", "light-blue",
                      "dodger-blue", "asphalt"), size=18, heading_font=TAHOMA, name_size=38),
        Sheet(527, "Tradicional", TIMES,
              Palette("navy-blue", "black", "dark-gray", "navy-blue", "light-blue", "light-yellow",
                      "dark-navy-blue", "navy-blue"), size=22, name_size=34, caps=True),
        Sheet(528, "Underwood Girls", COURIER, GREY, size=19, name_size=34),
    ]
    # The Underwood sheet types everything in one face, as the machine did.
    assert len(sheets) == 33 and len({s.rid for s in sheets}) == 33
    return sheets


def fs(points_half):
    return "\\fs%d" % points_half


def style_blocks(s):
    """The blocks of one sheet: (section, names, entries). Entry order inside a
    block is kept; the three first paragraph styles and the first and seventh
    character styles are fixed by the sheets' contract."""
    p = s.p
    f = "\\f%d" % s.font
    hf = "\\f%d" % s.heading_font
    size = s.size
    base = "%s%s" % (f, fs(size))
    # Nothing is set below 9 pt.
    small = fs(max(size - 3, 18))
    minor = fs(max(size - 2, 18))
    accent, ink, muted = cf(p.accent), cf(p.ink), cf(p.muted)
    caps = "\\caps" if s.caps else ""
    par = []

    def ps(names, fmt, based="default", nxt="default"):
        entries = [("style-def", "s"), ("format", fmt)]
        if based:
            entries.append(("based-on", based))
        if nxt:
            entries.append(("next", nxt))
        par.append((names, entries))

    # Fixed by the contract of the sheets: default and normal, then title.
    ps("default, normal", base + "\\ql", based=None)
    ps("title", "%s%s\\cf%d\\b\\ql" % (f, fs(size), accent))
    ps("name", "%s%s\\cf%d\\b%s\\ql\\sa40" % (hf, fs(s.name_size), accent, caps))
    ps("initials", "%s%s\\b\\qc\\sb60\\sa120" % (hf, fs(44)))
    ps("contact", "%s%s\\cf%d\\ql\\sa20" % (f, small, muted))
    ps("h1", "%s%s\\cf%d\\b%s\\ql\\keepn\\sb60\\sa60" % (hf, fs(size + 6), accent, caps))
    ps("h2", "%s%s\\b%s\\ql\\keepn\\sb40\\sa40" % (hf, fs(size + 4), caps))
    ps("h3", "%s%s\\cf%d\\b\\i\\ql\\keepn\\sb80\\sa40" % (hf, fs(size + 1), accent))
    # On the baseline of the first line beside it: read with its section, and
    # not kept with the next row, which would chain every section to the end.
    ps("narrowTitle", "%s%s\\cf%d\\b\\qr" % (hf, minor, accent))
    ps("boxtitle", "%s%s\\cf%d\\b%s\\ql\\keepn\\sb60\\sa40" % (hf, fs(size + 2), accent, caps))
    ps("body", "%s%s\\cf%d\\ql\\sa40" % (f, fs(size), ink))
    ps("sub", "%s%s\\cf%d\\i\\ql\\keepn\\sa40" % (f, fs(size), muted))
    # An item keeps its lines together where a list goes on over a page break.
    ps("item", "%s%s\\cf%d\\ql\\keep\\fi-220\\li220\\sa20" % (f, fs(size), ink))
    ps("date", "%s%s\\cf%d\\b\\ql\\sb20" % (hf, fs(size - 1), accent))
    # On the title's baseline, in the text weight: the margin column holds a
    # whole period at this size.
    ps("margindate", "%s%s\\cf%d\\ql" % (f, minor, muted))
    # An entry's head whose duties and achievements go on in a row of their
    # own: its cell's first paragraph keeps the row with that row's first lines.
    ps("headtitle", "%s%s\\cf%d\\b\\ql\\keepn" % (f, fs(size), accent))
    ps("headdate", "%s%s\\cf%d\\b\\ql\\keepn\\sb20" % (hf, fs(size - 1), accent))
    ps("headmargindate", "%s%s\\cf%d\\ql\\keepn" % (f, minor, muted))
    ps("small", "%s%s\\cf%d\\ql\\sa30" % (f, small, muted))
    ps("profile", "%s%s\\cf%d\\i\\ql\\sa40" % (f, fs(size + 1), ink))
    ps("letter", "%s%s\\cf%d\\qj\\sa200\\sl300\\slmult1" % (f, fs(size), ink))
    ps("lettermeta", "%s%s\\cf%d\\ql" % (f, fs(size), ink))
    ps("signature", "%s%s\\cf%d\\b\\ql\\sb120" % (f, fs(size + 2), ink))
    ps("spacer", "%s%s\\sl-80\\slmult0\\keepn" % (f, fs(4)))
    ps("gap", "%s%s\\sl-120\\slmult0" % (f, fs(8)))

    char = []

    # Only the fixed first block is based on another style: a word processor that
    # follows "based on" would otherwise give every run the default font.
    def cs(names, fmt, additive="yes", based=None):
        entries = [("style-def", "cs"), ("format", fmt)]
        if additive:
            entries.append(("additive", additive))
        if based:
            entries.append(("based-on", based))
        char.append((names, entries))

    # Fixed: "default font" and "null_style" first, "em" seventh.
    cs("default font, null_style", base, based="default font")
    cs("it", "\\i")
    cs("url", "\\ul\\cf%d" % accent)
    cs("b", "\\b")
    cs("hl", "\\b\\cf%d" % accent)
    cs("em", base + "\\b", additive=None, based=None)
    cs("muted", "\\cf%d" % muted)
    cs("label", "\\b\\cf%d" % accent)

    cells = []

    def cell(name, colour):
        cells.append((name, [("style-def", "cell"), ("format", colour)]))

    cell("light", p.light)
    cell("dark", p.dark)
    cell("highlight", p.highlight)
    cell("band", p.dark)
    cell("box", p.box)
    cell("shadow", p.shadow)
    cell("black", "black")
    cell("rule", p.rule)
    cell("blank", "none")
    return par, char, cells


def render_sheet(s):
    par, char, cells = style_blocks(s)
    out = ["\t\t%s" % s.name, ""]
    kind = "hoja de estilo en blanco y negro" if s.bw_of else "hoja de estilo"
    out.append("Brandelmosquin: %s \"%s\" (RTFSS %d)." % (kind, s.name, s.rid))
    out.append("")

    def section(title, blocks):
        out.append(title)
        out.append("-" * len(title))
        out.append("")
        for names, entries in blocks:
            out.append(names)
            out.append("{")
            out.append("\tname: %s;" % names)
            for key, value in entries:
                out.append("\t%s: %s;" % (key, value))
            out.append("}")
            out.append("")

    section("Paragraph Styles", par)
    section("Character Styles", char)
    section("Cell Styles", cells)
    return "\n".join(out)


def used_colours(s):
    """Every colour a sheet names, for the greyscale check."""
    par, char, cells = style_blocks(s)
    import re
    found = set()
    for _, entries in par + char:
        for key, value in entries:
            if key == "format":
                for n in re.findall(r"\\cf(\d+)", value):
                    found.add(COLOURS[int(n) - 1])
    for _, entries in cells:
        for key, value in entries:
            if key == "format" and value != "none":
                found.add(value)
    return found
