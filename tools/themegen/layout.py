# How each family draws a document: the page, the header, the section
# headings, the frame of every row, and the cover letter around the shared text.

from pft import Cell, cond_lit, group, if_, lit, para, para_field, para_lit, row, seq
from themes import (HAS_PHONE, SEP, Block, Entry, address_line, contact_text, full_name, initials,
                    resume_sections)
import letter

A4 = (11906, 16837)
LETTER = (12240, 15840)
# The margin dates' column holds the longest period, "2019 – Presente", on one
# line at the sheets' margin-date size.
DATE_COLUMN = 21


def page(theme):
    """Paper and margins. The side margins keep the printable width at 8504
    twips on both papers: the writer places a row of several cells over the
    printable width of the page as it stands before these leaves are applied,
    and a row of one cell over the width they give."""
    top = 1021   # 1.8 cm: a graduate's log fits two pages

    def doc(size, side):
        w, h = size
        return lit("(paper-width=%d)\n(paper-height=%d)\n(left-margin=%d)\n(right-margin=%d)\n"
                   "(top-margin=%d)\n(bottom-margin=%d)\n" % (w, h, side, side, top, top))

    return seq(lit("(doc\n"), if_("v851 = 'ES'", doc(A4, 1701), doc(LETTER, 1868)))


def spacer(theme, big=False):
    return para_lit("gap" if big and not theme.condensed else "spacer", "\\~")


class Layout:
    def __init__(self, theme):
        self.t = theme
        self.fam = theme.family
        self.upper_name = self.fam in ("Centrado", "Barra")

    # ------------------------------------------------------------ row frame
    def mkrow(self, cells, lead="", keep=False, lead_style=None):
        """A body row; the cross family keeps its heading column on every row."""
        if self.t.lead:
            cells = [Cell(self.t.lead, lead, style=lead_style, borders={"crb": "thin"})] + cells
        return row(*cells, keep=keep)

    @property
    def dates_in_lead(self):
        """The cross sets a dated entry's period in its heading column, on the
        title's line: above the title it took a line of the narrow content
        column for every entry, and a long career a fourth page."""
        return bool(self.t.lead) and self.t.dates != "inline"

    def lead_date(self, e):
        style = "date" if self.t.dates == "highlight" else "margindate"
        return if_(e.date_cond, para(style, e.date, "right"))

    @property
    def width(self):
        return 100 - self.t.lead

    def section_gap(self):
        return self.mkrow([Cell(self.width, spacer(self.t, big=True))])

    # -------------------------------------------------------------- headers
    def name_para(self, align=None):
        return para("name", full_name(self.upper_name), align)

    def contact_paras(self, align=None, links=True):
        """The web address stands on a line of its own: a long one would break
        at a slash."""
        web = cond_lit("<url=") + "v26" + cond_lit(">") if links else "v26"
        return seq(if_("p(v14)", para("contact", address_line(), align)),
                   if_("%s or p(v24)" % HAS_PHONE, para("contact", contact_text(links), align)),
                   if_("p(v26)", para("contact", web, align)))

    def header(self):
        t, f = self.t, self.fam
        after = spacer(t, big=True)
        if f == "Anagrama":
            # The monogram holds four capitals of the widest sheet. It stands
            # right of the name, whose first line is the higher, and the
            # contact goes under both: the name is the first text read, line
            # by line or column by column (an applicant-tracking system takes
            # it for the candidate's), the monogram next, then the contact.
            mono = Cell(24, para("initials", initials(), "centered"), style="dark", align="centered")
            return seq(row(Cell(76, self.name_para()), mono),
                       row(Cell(100, seq(spacer(t), self.contact_paras()))),
                       row(Cell(100, after)))
        if f == "Barra":
            band = Cell(100, seq(spacer(t), self.name_para(), self.contact_paras(links=False),
                                 spacer(t)), style="band")
            return seq(row(band), row(Cell(100, after)))
        if f == "Centrado":
            return seq(row(Cell(100, seq(self.name_para("centered"),
                                         self.contact_paras("centered")),
                                borders={"cbb": "thin"})),
                       row(Cell(100, after)))
        if f == "Clásico":
            return seq(row(Cell(100, seq(self.name_para(), self.contact_paras()),
                                borders={"cbb": "thick"})),
                       row(Cell(100, after)))
        if f == "Cruz":
            return seq(row(Cell(t.lead, spacer(t), borders={"crb": "thin", "cbb": "thin"}),
                           Cell(100 - t.lead, seq(self.name_para(), self.contact_paras()),
                                borders={"cbb": "thin"})),
                       self.mkrow([Cell(100 - t.lead, after)]))
        if f in ("Escuadra", "Escuadras"):
            rows = [row(Cell(100, seq(self.name_para(), self.contact_paras()),
                             borders={"ctb": "thick", "clb": "thick"}))]
            if f == "Escuadras":
                rows.append(row(Cell(70, spacer(t)),
                                Cell(30, spacer(t), borders={"cbb": "thick", "crb": "thick"})))
            rows.append(row(Cell(100, after)))
            return seq(*rows)
        if f == "Horizontal":
            # The name over the rule, the contact under it across the page: a
            # contact column beside the name was read after the last section
            # where the sections' lines stop short of it.
            return seq(row(Cell(100, self.name_para(), borders={"cbb": "thick"})),
                       row(Cell(100, seq(spacer(t), self.contact_paras()))),
                       row(Cell(100, after)))
        if f.startswith("Sombra"):
            return seq(self.shadow_box(98, seq(self.name_para(), self.contact_paras())),
                       row(Cell(100, after)))
        raise ValueError(f)

    def shadow_style(self):
        return "black" if self.fam == "Sombra negra" else "shadow"

    def shadow_box(self, width, content):
        """A framed box with a shadow to its right and below it."""
        sh = self.shadow_style()
        rest = 100 - width - 2   # a first cell may not pass two thirds of a three-cell row
        box = [Cell(width, content, style="light",
                    borders={"ctb": "thin", "cbb": "thin", "clb": "thin", "crb": "thin"}),
               Cell(2, spacer(self.t), style=sh)]
        under = [Cell(2, spacer(self.t)), Cell(width, spacer(self.t), style=sh)]
        if rest > 0:
            box.append(Cell(rest, spacer(self.t)))
            under.append(Cell(rest, spacer(self.t)))
        return seq(row(*box), row(*under))

    # ------------------------------------------------------------- headings
    def heading(self, title):
        """The heading rows of a section (none for the cross, whose headings
        stand in the left column of the section's first row)."""
        f, t = self.fam, self.t
        h1 = para_lit("h1", title)
        if f == "Anagrama":
            return row(Cell(100, h1, borders={"cbb": "thin"}))
        if f == "Barra":
            return seq(row(Cell(100, para_lit("h2", title), style="dark")),
                       row(Cell(100, spacer(t))))
        # A heading cell holds the longest title on one line, capitals included.
        if f == "Centrado":
            # A row is kept with the next by its first cell's first paragraph:
            # the empty cell left of the centred heading carries the mark.
            return row(Cell(20, spacer(t)), Cell(60, para_lit("h1", title, "centered"),
                                                 borders={"cbb": "thin"}), Cell(20, ""))
        if f == "Clásico":
            return row(Cell(100, h1, borders={"cbb": "hair"}))
        if f == "Cruz":
            return ""
        if f in ("Escuadra", "Escuadras"):
            return row(Cell(60, h1, borders={"ctb": "thick", "clb": "thick"}), Cell(40, ""))
        if f == "Horizontal":
            return row(Cell(60, h1), Cell(40, spacer(t), borders={"cbb": "thin"}))
        if f.startswith("Sombra"):
            return seq(self.shadow_box(60, para_lit("h1", title)), row(Cell(100, spacer(t))))
        raise ValueError(f)

    def after_heading(self):
        if self.fam in ("Anagrama", "Centrado", "Clásico", "Escuadra", "Escuadras", "Horizontal"):
            return row(Cell(100, spacer(self.t)))
        return ""

    def section_end(self):
        rows = []
        if self.fam == "Escuadras":
            rows.append(row(Cell(70, spacer(self.t)),
                            Cell(30, spacer(self.t), borders={"cbb": "thick", "crb": "thick"})))
        rows.append(self.section_gap())
        return seq(*rows)

    # ----------------------------------------------------------------- rows
    def content_cells(self, content, date_para=None, date_cond=None, continued=False):
        """The cells of a row in the content column, with its date column. A
        date in the margin stands flush against the text, on its first line, so
        that a reader taking the page line by line reads it with the title. A
        row that continues an entry keeps the entry's shaded date column."""
        t, w = self.t, self.width
        if t.lead:
            return [Cell(w, content)]
        if t.dates == "left":
            date = if_(date_cond, para("margindate", date_para, "right")) if date_para else ""
            return [Cell(DATE_COLUMN, date), Cell(w - DATE_COLUMN, content)]
        if t.dates == "alt":
            date = if_(date_cond, para("margindate", date_para, "right")) if date_para else ""
            shaded = date_para or continued
            return [Cell(DATE_COLUMN, date, style="light" if shaded else None),
                    Cell(w - DATE_COLUMN, content)]
        return [Cell(w, content)]

    def entry_rows(self, e, lead):
        t = self.t
        title = e.title
        paras = []
        in_lead = self.dates_in_lead

        def head(style, text, align=None):
            """The head's first paragraph in its cell keeps the row with the
            text that goes on after it."""
            if not e.more:
                return para(style, text, align)
            return if_(e.more_cond, para("head" + style, text, align), para(style, text, align))

        if t.dates == "highlight" and not in_lead:
            paras.append(if_(e.date_cond, head("date", e.date)))
        if t.dates == "inline":
            # The period leads the line, where it is never broken.
            title = seq(if_(e.date_cond, seq(lit("<muted="), e.date, lit(SEP + ">"))), title)
        if t.dates == "right" and not in_lead:
            # The period stands above the title: a date at the right of a short
            # entry's title line is read after the whole entry, as a column of
            # its own.
            paras.append(if_(e.date_cond, head("margindate", e.date, "right")))
        # Under a date the title is not its cell's first paragraph, but where
        # the entry has none it is.
        paras.append(if_(e.date_cond, para("title", title), head("title", title)) if paras
                     else head("title", title))
        if e.sub:
            paras.append(para("sub", e.sub))
        paras += e.body
        end = spacer(t, big=True)
        if e.more:
            paras.append(if_("not %s" % e.more_cond, end))
        else:
            paras.append(end)
        content = seq(*paras)
        rows = []
        heading = getattr(e, "heading", None)
        if heading:
            # Kept whole, as the entry's head is: the heading of one entry
            # heads no section the print copy would keep whole.
            rows.append(if_("p(%s)" % heading, self.mkrow(
                self.content_cells(para("h3", heading)), lead, keep=True)))
            lead = if_("p(%s)" % heading, "", lead) if lead else ""
        # The alternative dates shade the cross's date column.
        shade = "light" if in_lead and t.dates == "alt" else None
        if in_lead:
            lead = self.lead_date(e)
        # An entry's head stays on one page: its date never parts from its text.
        if t.dates in ("left", "alt") and not t.lead:
            cells = self.content_cells(content, e.date, e.date_cond)
        else:
            cells = self.content_cells(content)
        rows.append(self.mkrow(cells, lead, keep=True, lead_style=shade))
        if e.more:
            # The duties and achievements go on in a row of their own that a
            # page break may part between two lines or items; each item keeps
            # its lines together.
            rows.append(if_(e.more_cond, self.mkrow(
                self.content_cells(seq(e.more, end), continued=True), lead_style=shade)))
        return seq(*rows)

    def section(self, sec):
        lead_head = para_lit("narrowTitle", sec.title) if self.t.lead else ""
        out = [self.heading(sec.title), self.after_heading()]
        if self.dates_in_lead and any(isinstance(part, Entry) for part in sec.parts):
            # The heading on a line of its own, kept with the first entry: the
            # entries' dates take the heading column beside their titles.
            out.append(self.mkrow([Cell(self.width, spacer(self.t))], lead_head))
            lead_head = ""
        before = []
        for part in sec.parts:
            tag = part.tag
            # With a range, the earlier kinds do not count among the group's
            # fields: named without one, they repeated the group for each of
            # their entries, with rows of nothing.
            first = " and ".join(["iocc = 1"] + ["a(v%d[1..])" % b for b in before])
            lead = if_(first, lead_head) if lead_head else ""
            if isinstance(part, Entry):
                out.append(group(self.entry_rows(part, lead)))
            elif tag:
                out.append(group(self.mkrow(self.content_cells(part.content), lead, keep=part.keep)))
            else:
                out.append(self.mkrow(self.content_cells(part.content), lead_head, keep=part.keep))
            if tag:
                before.append(tag)
        out.append(self.section_end())
        return if_(sec.present, seq(*out))

    def profile_box(self):
        content = seq(para_lit("boxtitle", "Perfil profesional"),
                      group(para_field("profile", "v50^n")))
        if self.fam.startswith("Sombra"):
            box = self.shadow_box(98, content)
        else:
            borders = {"ctb": "thin", "cbb": "thin", "clb": "thin", "crb": "thin"}
            box = self.mkrow([Cell(self.width, content, style="box", borders=borders)])
        return if_("p(v50)", seq(box, self.section_gap()))

    # ------------------------------------------------------------ documents
    def resume(self, variant):
        secs, exp, edu, rest = resume_sections(self.t, variant)
        pieces = [seq(page(self.t), self.header())]
        if self.t.boxed:
            pieces.append(self.profile_box())
        pieces += [self.section(s) for s in secs]
        exp_t = seq(*[self.section(s) for s in exp])
        edu_t = seq(*[self.section(s) for s in edu])
        # A first job seeker leads with education.
        pieces.append(if_("v102 = 't'", seq(edu_t, exp_t), seq(exp_t, edu_t)))
        pieces += [self.section(s) for s in rest]
        pieces.append(lit("doc)\n"))
        return "\n{\n".join(pieces) + "\n"

    def cover(self):
        """The letter takes the page's width in every family: the cross keeps its
        ornament in the header only, a letter in its narrow right column left
        half the page empty."""
        pieces = [seq(page(self.t), self.header())]
        pieces.append(row(Cell(100, letter.letter_body())))
        pieces.append(lit("doc)\n"))
        return "\n{\n".join(pieces) + "\n"
