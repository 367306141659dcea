# The 66 themes: each name says its layout family, its density, whether the
# profile is boxed and how dates are shown. A family draws the header, the
# section headings and the frame of every row; the content is shared.

from pft import (Cell, cond_lit, group, if_, lit, para, para_field, para_lit, row, seq, words)

NAMES = [
    "Anagrama condensado con fechas destacadas",
    "Anagrama condensado con fechas a los márgenes II",
    "Anagrama condensado con fechas a los márgenes",
    "Anagrama condensado con perfil encajonado y fechas al margen",
    "Anagrama condensado con perfil encajonado y fechas destacadas",
    "Anagrama condensado con perfil encajonado y otro estilo de fechas al margen",
    "Anagrama expandido con fechas destacadas",
    "Anagrama expandido con fechas a los márgenes II",
    "Anagrama expandido con fechas a los márgenes",
    "Anagrama expandido con perfil encajonado y fechas al margen",
    "Anagrama expandido con perfil encajonado y fechas destacadas",
    "Anagrama expandido con perfil encajonado y otro estilo de fechas al margen",
    "Barra condensado con fechas destacadas",
    "Barra condensado con fechas a los márgenes II",
    "Barra condensado con fechas a los márgenes",
    "Barra condensado con perfil encajonado y fechas al margen",
    "Barra condensado con perfil encajonado y fechas destacadas",
    "Barra condensado con perfil encajonado y otro estilo de fechas al margen",
    "Barra expandido con fechas destacadas",
    "Barra expandido con fechas a los márgenes II",
    "Barra expandido con fechas a los márgenes",
    "Barra expandido con perfil encajonado y fechas al margen",
    "Barra expandido con perfil encajonado y fechas destacadas",
    "Barra expandido con perfil encajonado y otro estilo de fechas al margen",
    "Centrado condensado con perfil encajonado",
    "Centrado condensado",
    "Centrado expandido con perfil encajonado",
    "Centrado expandido",
    "Clásico condensado con fechas destacadas",
    "Clásico condensado con fechas a los márgenes II",
    "Clásico condensado con fechas a los márgenes",
    "Clásico condensado con perfil encajonado y fechas al margen",
    "Clásico condensado con perfil encajonado y fechas destacadas",
    "Clásico condensado con perfil encajonado y otro estilo de fechas al margen",
    "Clásico expandido con fechas destacadas",
    "Clásico expandido con fechas a los márgenes II",
    "Clásico expandido con fechas a los márgenes",
    "Clásico expandido con perfil encajonado y fechas al margen",
    "Clásico expandido con perfil encajonado y fechas destacadas",
    "Clásico expandido con perfil encajonado y otro estilo de fechas al margen",
    "Cruz condensado con fechas destacadas",
    "Cruz condensado con fechas a los márgenes II",
    "Cruz condensado con fechas a los márgenes",
    "Cruz condensado con perfil encajonado y fechas al margen",
    "Cruz condensado con perfil encajonado y fechas destacadas",
    "Cruz condensado con perfil encajonado y otro estilo de fechas al margen",
    "Cruz condensado con perfil encajonado",
    "Cruz condensado",
    "Cruz expandido con fechas destacadas",
    "Cruz expandido con fechas a los márgenes II",
    "Cruz expandido con fechas a los márgenes",
    "Cruz expandido con perfil encajonado y fechas al margen",
    "Cruz expandido con perfil encajonado y fechas destacadas",
    "Cruz expandido con perfil encajonado y otro estilo de fechas al margen",
    "Cruz expandido con perfil encajonado",
    "Cruz expandido",
    "Escuadra condensado con fechas a los márgenes II",
    "Escuadra condensado con fechas a los márgenes",
    "Escuadras expandido con fechas a los márgenes II",
    "Escuadras expandido con fechas a los márgenes",
    "Horizontal condensado con fechas destacadas",
    "Horizontal condensado",
    "Sombra de color condensado",
    "Sombra de color expandido",
    "Sombra negra condensado",
    "Sombra negra expandido",
]
assert len(NAMES) == 66


class Theme:
    def __init__(self, name):
        self.name = name
        words = name.split()
        self.family = name.split(" condensado")[0].split(" expandido")[0]
        self.condensed = "condensado" in words
        self.boxed = "encajonado" in name
        if "destacadas" in name:
            self.dates = "highlight"
        elif "otro estilo" in name:
            self.dates = "alt"
        elif "márgenes II" in name:
            self.dates = "right"
        elif "márgenes" in name or "al margen" in name:
            self.dates = "left"
        else:
            self.dates = "inline"
        # The cross's heading column holds the longest section title on one line.
        self.lead = 36 if self.family == "Cruz" else 0


SEP = " · "


# ---------------------------------------------------------------- text pieces

def full_name(upper=False):
    body = words("v10^n", "v10^a", "v10^s")
    return seq("mpu", body, "mpl") if upper else body


def first_letters(selector):
    """The first letters of the first two words: "Gil Serrano" gives "GS"."""
    second = "mid(%s, instr(%s, ' ') + 1, 1)" % (selector, selector)
    return seq("left(%s, 1)" % selector, if_("instr(%s, ' ') > 0" % selector, second))


def initials():
    # The working copy of a résumé holds the fields the user ticked, never the
    # initials: they are made from the name as the career log makes them.
    return if_("p(v12)", "v12", seq(first_letters("v10^n"), first_letters("v10^a")))


def address_line():
    return seq(
        "v14^s",
        if_("p(v14^s) and (p(v14^z) or p(v14^v))", lit(", ")),
        "v14^z",
        if_("p(v14^z) and p(v14^v)", lit(" ")),
        "v14^v",
        if_("p(v14^p) and v14^p <> v14^v", seq(lit(", "), "v14^p")),
        if_("p(v14^c)", seq(if_("p(v14^s) or p(v14^v)", lit(", ")), "v14^c")),
    )


def phones_text():
    # Only numbered phones reach the working shelf, so every repetition after
    # the first follows a number.
    return group(if_("p(v20^z)", seq(if_("iocc > 1", lit(SEP)),
                                     if_("p(v20^t)", seq("v20^t", lit(": "))), "v20^z")))


# A phone shows only with its number: a kind alone outputs nothing, so the
# joins look at the numbers, not at the field.
HAS_PHONE = "p(v20^z)"


def contact_text(links=True):
    """Phones and e-mail; the web address goes on a line of its own."""
    email = cond_lit("<url=") + "v24" + cond_lit(">") if links else "v24"
    return seq(phones_text(), if_("%s and p(v24)" % HAS_PHONE, lit(SEP)), email)


# No-break spaces round the dash. A line may still break after the dash, so
# every layout also gives a period room for its whole length.
PERIOD_SEP = "\\~–\\~"


def date_range(tag, frm, to, sep=PERIOD_SEP):
    f, t = "v%d^%s" % (tag, frm), "v%d^%s" % (tag, to)
    # A period that starts and ends in the same year (or month) reads once.
    return seq(f, if_("%s <> %s" % (f, t), seq(if_("p(%s) and p(%s)" % (f, t), lit(sep)), t)))


def has_dates(tag, frm, to=None):
    if to:
        return "(p(v%d^%s) or p(v%d^%s))" % (tag, frm, tag, to)
    return "p(v%d^%s)" % (tag, frm)


# ------------------------------------------------------------- section parts

class Entry:
    """One dated entry of a repeatable field: the rows of a group."""

    def __init__(self, tag, date, date_cond, title, sub, body, more=None, more_cond=None):
        self.tag = tag
        self.date = date                # format fragment of the date text
        self.date_cond = date_cond      # condition: the entry has a date
        self.title = title              # fragment of the title line (or None)
        self.sub = sub                  # fragment of the line under the title
        self.body = body                # further paragraph fragments
        self.more = more                # a list that may run onto the next page
        self.more_cond = more_cond      # condition: the list has items


class Block:
    """Undated content: paragraphs in the content column."""

    def __init__(self, content, tag=None, keep=False):
        self.content = content
        self.tag = tag                  # repeat the row per occurrence when set
        self.keep = keep                # each row whole on one page


class Section:
    def __init__(self, title, present, parts):
        self.title, self.present, self.parts = title, present, parts


ACHIEVEMENT_CODES = "qrstuvwxyz"


def achievements(tag):
    return seq(*[para_field("item", "v%d^%s" % (tag, letter), prefix="•\\tab ")
                 for letter in ACHIEVEMENT_CODES])


def has_achievements(tag):
    return "(%s)" % " or ".join("p(v%d^%s)" % (tag, c) for c in ACHIEVEMENT_CODES)


def job_entry(tag, with_achievements, related=False):
    to = "e" if related else "f"
    if related:
        title = "v%d^c" % tag
        sub = "v%d^a" % tag
        duties = "v%d^n" % tag
    else:
        title = if_("p(v%d^j)" % tag, "v%d^j" % tag, "v%d^c" % tag)
        sub = if_("p(v%d^j)" % tag, "v%d^c" % tag)
        duties = "v%d^e" % tag
    # A long career's duties and achievements fill a page to its foot: the
    # entry's head (period, title, employer) stays whole and with their first
    # lines, and they go on over a page break.
    more = para_field("body", duties)
    more_cond = "p(%s)" % duties
    if with_achievements:
        more = seq(more, achievements(tag))
        more_cond = "(%s or %s)" % (more_cond, has_achievements(tag))
    return Entry(tag, date_range(tag, "b", to), has_dates(tag, "b", to), title, sub, [],
                 more, more_cond)


def degree_entry(tag):
    body = [if_("p(v%d^g)" % tag, para("small", seq(lit("Nota media: "), "v%d^g" % tag,
                                                    cond_lit(" sobre ") + "v%d^o" % tag))),
            if_("p(v%d^m)" % tag, para("small", seq(lit("Nota en la especialidad: "),
                                                    "v%d^m" % tag,
                                                    cond_lit(" sobre ") + "v%d^n" % tag)))]
    title = seq("v%d^b" % tag, cond_lit(", ") + "v%d^h" % tag)
    return Entry(tag, "v%d^a" % tag, "p(v%d^a)" % tag, title, "v%d^c" % tag, body)


def course_entry():
    return Entry(42, "v42^a", "p(v42^a)", "v42^b",
                 seq("v42^c", if_("p(v42^c) and p(v42^h)", lit(SEP)), "v42^h"), [])


def skill_lines(tag):
    return group(if_("p(v%d^t) or p(v%d^z)" % (tag, tag), para("body", seq(
        cond_lit("<b=") + "v%d^t" % tag + cond_lit(">"),
        if_("p(v%d^t) and p(v%d^z)" % (tag, tag), lit(": ")), "v%d^z" % tag))))


def bullet_lines(tag):
    return group(para_field("item", "v%d" % tag, prefix="•\\tab "))


def publications():
    return group(if_("p(v62)", para("item", seq(
        lit("•\\tab "), "v62^a", if_("p(v62^a) and (p(v62^d) or p(v62^s))", lit(". ")),
        cond_lit("«") + "v62^d" + cond_lit("»"), if_("p(v62^d) and p(v62^s)", lit(". ")),
        "v62^s", lit(".")))))


def events():
    return group(if_("p(v63)", para("item", seq(
        lit("•\\tab "), cond_lit("<b=") + "v63^a" + cond_lit(">"),
        cond_lit(", ") + "v63^l", cond_lit(", ") + "v63^d", cond_lit(". ") + "v63^p",
        lit(".")))))


def references():
    """A row per referee, the contact after the name: a referee is never
    parted by a page break."""
    name = words("v54^d", "v54^n", "v54^a", "v54^s")
    # The phone's spaces do not break: it follows the name on its line.
    phone = "replace(v54^p, ' ', '\\~')"
    contact = seq(phone, if_("p(v54^p) and p(v54^e)", lit(SEP)), "v54^e")
    return Block(if_("p(v54^n) or p(v54^a) or p(v54^c)", para("body", seq(
        lit("<b="), name, lit(">"), cond_lit(", ") + "v54^j", cond_lit(", ") + "v54^c",
        if_("p(v54^p) or p(v54^e)", seq(lit("<muted=" + SEP), contact, lit(">")))))),
        tag=54, keep=True)


PERSONAL = [
    ("Fecha de nacimiento", "p(v500)",
     seq("mid(v500, 7, 2)", lit("/"), "mid(v500, 5, 2)", lit("/"), "left(v500, 4)")),
    ("Nacionalidad", "p(v504)", "v504"),
    ("Documento de identidad", "p(v505)",
     seq("v505^t", if_("p(v505^t) and p(v505^n)", lit("\\~")), "v505^n")),
    ("Estado civil", "p(v502)", "v502"),
    ("Permiso de conducir", "p(v501)", "v501"),
    ("Vehículo propio", "v508 = 't'", lit("sí")),
    ("Permiso de trabajo", "p(v507)", "v507"),
]


def personal_data():
    """The items follow each other in one paragraph, each label kept with its
    value's first word: short items, one a line, left most of the page empty."""
    run = []
    for i, (label, cond, text) in enumerate(PERSONAL):
        before = " or ".join("(%s)" % c for _, c, _ in PERSONAL[:i])
        sep = if_("(%s) and (%s)" % (before, cond), lit(SEP)) if before else ""
        run.append(seq(sep, if_(cond, seq(lit("<label=%s:>\\~" % label.replace(" ", "\\~")),
                                          text))))
    return Block(para("body", seq(*run)), keep=True)


PERSONAL_PRESENT = "p(v500) or p(v504) or p(v505) or p(v502) or p(v501) or v508 = 't' or p(v507)"


def resume_sections(theme, variant):
    """The sections in order; `variant` is "a", "n" or "s"."""
    secs = []
    if not theme.boxed:
        secs.append(Section("Perfil profesional", "p(v50)",
                            [Block(group(para_field("profile", "v50^n")))]))
    if variant == "a":
        secs.append(Section("Logros destacados", "p(v2004)",
                            [Block(group(para_field("item", "v2004", prefix="•\\tab ")))]))
    if variant == "s":
        exp = [Section("Competencias y experiencia", "p(v2005)", [job_group_by_heading()])]
    else:
        ach = variant == "n"
        exp = [Section("Experiencia profesional", "p(v2003)", [job_entry(2003, ach)]),
               Section("Otra experiencia", "p(v2002)", [job_entry(2002, ach, related=True)])]
    edu = [Section("Formación académica", "p(v41) or p(v40)", [degree_entry(41), degree_entry(40)]),
           Section("Cursos y seminarios", "p(v42)", [course_entry()])]
    # A short section's lines stay together (and beside the cross's heading).
    rest = [
        Section("Idiomas", "p(v60)", [Block(skill_lines(60), keep=True)]),
        Section("Informática", "p(v61)", [Block(skill_lines(61), keep=True)]),
        Section("Publicaciones", "p(v62)", [Block(publications())]),
        Section("Congresos y jornadas", "p(v63)", [Block(events())]),
        Section("Premios y reconocimientos", "p(v67)", [Block(bullet_lines(67), keep=True)]),
        Section("Experiencia internacional", "p(v68)", [Block(bullet_lines(68), keep=True)]),
        Section("Actividades", "p(v66)", [Block(bullet_lines(66), keep=True)]),
        Section("Datos personales", PERSONAL_PRESENT, [personal_data()]),
        Section("Referencias", "p(v54)", [references()]),
    ]
    return secs, exp, edu, rest


def job_group_by_heading():
    e = job_entry(2005, True)
    e.heading = "v2005^a"
    return e
