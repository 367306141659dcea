# Small builders of print-format text (the ISIS formatting language) that emit
# the cell markup line by line.


def lit(text):
    """An unconditional literal."""
    assert "'" not in text and "{" not in text and "}" not in text, text
    return "'" + text + "'"


def cond_lit(text):
    """A conditional literal (prefix or suffix of the field next to it)."""
    assert '"' not in text and "{" not in text and "}" not in text, text
    return '"' + text + '"'


def seq(*items):
    return ", ".join(i for i in items if i)


def words(*selectors):
    """The fields that are present, a space between each two: a conditional
    literal before a field would lead with a space when the fields before it
    are absent (a referee without a title)."""
    out = [selectors[0]]
    for i, selector in enumerate(selectors[1:], 1):
        before = " or ".join("p(%s)" % s for s in selectors[:i])
        out.append(if_("(%s) and p(%s)" % (before, selector), lit(" ")))
        out.append(selector)
    return seq(*out)


def if_(condition, then, otherwise=None):
    if not then and not otherwise:
        return ""
    if otherwise:
        return "if %s then %s else %s fi" % (condition, then or "''", otherwise)
    return "if %s then %s fi" % (condition, then)


def group(body):
    return "(" + body + ")"


# Markup lines. Every construct stands on a line of its own.
def line(text):
    return text + "\n"


def p_open(style, align=None):
    out = "(p\n(ps=%s)\n" % style
    if align:
        out += "(pa=%s)\n" % align
    return out + "(pt="


P_CLOSE = ")\np)\n"


def para(style, text, align=None):
    """A paragraph whose text is the format fragment `text`."""
    return seq(lit(p_open(style, align)), text, lit(P_CLOSE))


def para_lit(style, text, align=None):
    assert ")" not in text, text
    return lit(p_open(style, align) + text + P_CLOSE)


def para_field(style, selector, prefix="", suffix="", align=None):
    """A paragraph made only when the field outputs something: the markup lines
    ride on conditional literals of the field."""
    return cond_lit(p_open(style, align) + prefix) + selector + cond_lit(suffix + P_CLOSE)


def cell_open(width=None, style=None, align=None, borders=None):
    out = "(c\n"
    if width is not None:
        out += "(cw=%d)\n" % width
    if style:
        out += "(cs=%s)\n" % style
    if align:
        out += "(ca=%s)\n" % align
    for key, value in (borders or {}).items():
        out += "(%s=%s)\n" % (key, value)
    return out


CELL_CLOSE = "c)\n"
ROW_OPEN = "(r\n"
ROW_CLOSE = "r)\n"


class Cell:
    def __init__(self, width=None, content="", style=None, align=None, borders=None):
        self.width, self.content, self.style = width, content, style
        self.align, self.borders = align, borders

    def render(self):
        return seq(lit(cell_open(self.width, self.style, self.align, self.borders)),
                   self.content, lit(CELL_CLOSE))


# A row kept whole on one page: a page break falls before it, not inside it.
KEEP_ROW = "(rk=1)\n"


def row(*cells, keep=False):
    return seq(lit(ROW_OPEN + (KEEP_ROW if keep else "")), *[c.render() for c in cells], lit(ROW_CLOSE))
