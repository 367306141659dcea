# The text of every cover letter, over the cover-letter shelf: date, recipient,
# subject, greeting, four paragraphs adapted to the job search, closing and
# signature. "null_style" marks what the emphasis option makes bold.

from pft import cond_lit, group, if_, lit, para, para_lit, seq, words


def em(selector):
    return seq(lit("<null_style="), selector, lit(">"))


def joined(tag):
    """The occurrences' ^t joined as "a, b y c", with "e" for "y" before a word
    that starts with the sound of i ("inglés e italiano", not "hielo")."""
    field = "v%d^t" % tag
    sounds_i = " or ".join(
        ["left(%s, 1) = '%s'" % (field, c) for c in ("I", "i", "Í", "í")]
        + ["(left(%s, 2) = '%s' and left(%s, 3) <> '%sa' and left(%s, 3) <> '%se')"
           % (field, h, field, h, field, h) for h in ("Hi", "hi")])
    last = if_(sounds_i, lit(" e "), lit(" y "))
    return group(seq(if_("iocc > 1", if_("iocc = nocc(v%d)" % tag, last, lit(", "))), field))


def recipient():
    lines = [("v116", None), ("v117", None), ("v110", "b"), ("v111", None)]
    out = []
    for sel, style in lines:
        text = seq(lit("<b="), sel, lit(">")) if style else sel
        out.append(if_("p(%s)" % sel, para("lettermeta", text)))
    return seq(*out)


def subject():
    """The subject, and the offer's reference on a line of its own: set after the
    job's title it broke at the line's end after its separator or its label. A
    no-break space keeps the number with "Ref.:"."""
    return if_("p(v120)", seq(
        para("lettermeta", seq(lit("<label=Asunto:> candidatura al puesto de "), em("v120"))),
        if_("p(v121)", para("lettermeta", seq(lit("<label=Ref.:>\u00a0"), "v121")))))


def opening():
    """The offer's reference is given once, in the subject."""
    offer = seq(lit("Por medio de la presente, presento mi candidatura al puesto de "), em("v120"),
                cond_lit(", publicado en ") + "v122", lit("."))
    spontaneous = seq(lit("Por medio de la presente, me pongo en contacto con "),
                      if_("p(v110)", em("v110"), lit("su empresa")),
                      lit(" para ofrecer mi colaboración profesional y presentar mi candidatura a "
                          "aquellos puestos en los que mi perfil pueda resultar de interés."))
    return para("letter", if_("p(v120)", offer, spontaneous))


def background():
    first_job = seq(
        lit("Recientemente he completado mis estudios"),
        if_("p(v41^b[1])", seq(lit(" de "), em("v41^b[1]"))),
        if_("p(v41^c[1])", seq(lit(" —"), "v41^c[1]", lit("—"))),
        lit(" y busco mi primera oportunidad profesional en una organización donde pueda aplicar "
            "lo aprendido, seguir formándome y aportar mi dedicación y mis ganas de trabajar."))
    career = seq(
        lit("Como puede comprobarse en mi currículo, a lo largo de mi trayectoria he "
            "desarrollado las competencias necesarias para "),
        if_("p(v120)", lit("desempeñar este puesto con eficacia"),
            lit("contribuir de forma eficaz a los objetivos de su empresa")),
        if_("p(v41)", lit(", avaladas por mi formación académica")),
        lit("."))
    return para("letter", if_("v102 = 't'", first_job, career))


def skills():
    text = seq(
        if_("p(v60) and p(v61)",
            seq(lit("Además, cuento con conocimientos de idiomas —"), joined(60),
                lit("— y de herramientas informáticas como "), joined(61), lit(".")),
            if_("p(v60)",
                seq(lit("Además, cuento con conocimientos de idiomas: "), joined(60), lit(".")),
                seq(lit("Además, manejo herramientas informáticas como "), joined(61), lit(".")))),
        if_("v104 = 't'", lit(" Tengo disponibilidad inmediata para incorporarme a su equipo.")))
    return if_("p(v60) or p(v61)", para("letter", text),
               if_("v104 = 't'", para_lit("letter", "Tengo disponibilidad inmediata para "
                                                    "incorporarme a su equipo.")))


def interview():
    contact = if_("p(v20^z[1]) or p(v24)", seq(
        lit(" Estoy a su disposición "),
        if_("p(v20^z[1])", seq(lit("en el teléfono "), "v20^z[1]")),
        if_("p(v20^z[1]) and p(v24)", lit(" y ")),
        if_("p(v24)", seq(lit("en la dirección de correo electrónico "), "v24")),
        lit(".")))
    return para("letter", seq(
        lit("Me gustaría tener la oportunidad de ampliar esta información en una entrevista "
            "personal."), contact))


def closing():
    """Singular to a named contact, plural to the company's people; a letter merged
    per company (v118 holds its merge field) takes the closing of each company's
    salutation from the merge."""
    return if_("p(v118)", para("letter", "v118"),
               if_("p(v116)",
                   para_lit("letter", "Agradeciéndole de antemano su atención, le saluda atentamente,"),
                   para_lit("letter", "Agradeciéndoles de antemano su atención, les saluda atentamente,")))


def letter_body():
    return seq(
        para_lit("spacer", "\\~"),
        if_("p(v100)", para("lettermeta", "v100", "right")),
        para_lit("gap", "\\~"),
        recipient(),
        para_lit("gap", "\\~"),
        subject(),
        para_lit("gap", "\\~"),
        para("lettermeta", if_("p(v101)", "v101", lit("Estimados señores:"))),
        para_lit("gap", "\\~"),
        opening(),
        background(),
        skills(),
        interview(),
        closing(),
        para_lit("gap", "\\~"),
        para_lit("gap", "\\~"),
        para("signature", words("v10^n", "v10^a", "v10^s")),
    )
