#!/usr/bin/env python3
"""Writes the fixed-star catalogue of the main chart program as UTF-8.

    python3 tools/fixedstars/make_fixdstar.py STARS_DIR data/fixedstars/fixdstar.txt

STARS_DIR holds the Yale Bright Star Catalogue (5th revised edition, the
fixed-width file `bsc5-catalog`) and the IAU star names keyed by Bayer or
Flamsteed designation (`starNames-IAU.txt`). The tool takes the 111
brightest catalogue stars (V magnitude) that carry an IAU name, each name
once, and writes five lines per star in brightness order:

  1  ecliptic longitude of J2000 (degrees), then the catalogue's J2000 right
     ascension (degrees)
  2  ecliptic latitude of J2000 (degrees), then the J2000 declination
  3  V magnitude, then the Harvard Revised number
  4  the name in Japanese (japanese_names.tsv beside this tool)
  5  constellation and Bayer letter (or Flamsteed number) in Japanese

The program reads the first number of lines 1 to 3; the numbers after it
let the tests check the conversion. Longitude and latitude refer to the
mean equator and equinox of J2000 turned into the ecliptic by the IAU 2006
obliquity at J2000 (84381.406 arc seconds). Proper motion is not applied:
the catalogue gives the positions of epoch 2000.0.
"""
import math
import sys
from pathlib import Path

STAR_COUNT = 111
OBLIQUITY_J2000 = math.radians(84381.406 / 3600.0)

GREEK = {
    "α": ("Alp", "α"), "β": ("Bet", "β"), "γ": ("Gam", "γ"), "δ": ("Del", "δ"),
    "ε": ("Eps", "ε"), "ζ": ("Zet", "ζ"), "η": ("Eta", "η"), "θ": ("The", "θ"),
    "ι": ("Iot", "ι"), "κ": ("Kap", "κ"), "λ": ("Lam", "λ"), "μ": ("Mu", "μ"),
    "ν": ("Nu", "ν"), "ξ": ("Xi", "ξ"), "ο": ("Omi", "ο"), "π": ("Pi", "π"),
    "ρ": ("Rho", "ρ"), "σ": ("Sig", "σ"), "τ": ("Tau", "τ"), "υ": ("Ups", "υ"),
    "φ": ("Phi", "φ"), "χ": ("Chi", "χ"), "ψ": ("Psi", "ψ"), "ω": ("Ome", "ω"),
}
SUPERSCRIPT = {"¹": "1", "²": "2", "³": "3"}

# Latin genitive: catalogue abbreviation, Japanese constellation name.
CONSTELLATIONS = {
    "Andromedae": ("And", "アンドロメダ座"), "Aquarii": ("Aqr", "みずがめ座"),
    "Aquilae": ("Aql", "わし座"), "Arae": ("Ara", "さいだん座"), "Arietis": ("Ari", "おひつじ座"),
    "Aurigae": ("Aur", "ぎょしゃ座"), "Boötis": ("Boo", "うしかい座"), "Cancri": ("Cnc", "かに座"),
    "Canis Majoris": ("CMa", "おおいぬ座"), "Canis Minoris": ("CMi", "こいぬ座"),
    "Canum Venaticorum": ("CVn", "りょうけん座"), "Capricorni": ("Cap", "やぎ座"),
    "Carinae": ("Car", "りゅうこつ座"), "Cassiopeia": ("Cas", "カシオペヤ座"),
    "Cassiopeiae": ("Cas", "カシオペヤ座"), "Centauri": ("Cen", "ケンタウルス座"),
    "Cephei": ("Cep", "ケフェウス座"), "Ceti": ("Cet", "くじら座"), "Columbae": ("Col", "はと座"),
    "Comae Berenices": ("Com", "かみのけ座"), "Coronae Australis": ("CrA", "みなみのかんむり座"),
    "Coronae Borealis": ("CrB", "かんむり座"), "Corvi": ("Crv", "からす座"),
    "Crateris": ("Crt", "コップ座"), "Crucis": ("Cru", "みなみじゅうじ座"), "Cygni": ("Cyg", "はくちょう座"),
    "Delphini": ("Del", "いるか座"), "Draconis": ("Dra", "りゅう座"), "Equulei": ("Equ", "こうま座"),
    "Eridani": ("Eri", "エリダヌス座"), "Geminorum": ("Gem", "ふたご座"), "Gruis": ("Gru", "つる座"),
    "Herculis": ("Her", "ヘルクレス座"), "Hydrae": ("Hya", "うみへび座"), "Hydri": ("Hyi", "みずへび座"),
    "Leonis": ("Leo", "しし座"), "Leonis Minoris": ("LMi", "こじし座"), "Leporis": ("Lep", "うさぎ座"),
    "Librae": ("Lib", "てんびん座"), "Lyncis": ("Lyn", "やまねこ座"), "Lyrae": ("Lyr", "こと座"),
    "Octantis": ("Oct", "はちぶんぎ座"), "Ophiuchi": ("Oph", "へびつかい座"), "Orionis": ("Ori", "オリオン座"),
    "Pavonis": ("Pav", "くじゃく座"), "Pegasi": ("Peg", "ペガスス座"), "Persei": ("Per", "ペルセウス座"),
    "Phoenicis": ("Phe", "ほうおう座"), "Piscis Austrini": ("PsA", "みなみのうお座"),
    "Piscium": ("Psc", "うお座"), "Puppis": ("Pup", "とも座"), "Sagittae": ("Sge", "や座"),
    "Sagittarii": ("Sgr", "いて座"), "Scorpii": ("Sco", "さそり座"), "Serpentis": ("Ser", "へび座"),
    "Tauri": ("Tau", "おうし座"), "Trianguli": ("Tri", "さんかく座"),
    "Trianguli Australis": ("TrA", "みなみのさんかく座"), "Ursae Majoris": ("UMa", "おおぐま座"),
    "Ursae Minoris": ("UMi", "こぐま座"), "Velorum": ("Vel", "ほ座"), "Virginis": ("Vir", "おとめ座"),
    "Vulpeculae": ("Vul", "こぎつね座"),
}


def catalogue_stars(path):
    """The catalogue records with a J2000 position and a V magnitude."""
    stars = []
    for line in path.read_text(encoding="latin-1").splitlines():
        line = line.ljust(197)
        if not line[75:77].strip() or not line[102:107].strip():
            continue
        ra = (int(line[75:77]) + int(line[77:79]) / 60.0 + float(line[79:83]) / 3600.0) * 15.0
        dec = int(line[84:86]) + int(line[86:88]) / 60.0 + int(line[88:90]) / 3600.0
        if line[83] == "-":
            dec = -dec
        stars.append({
            "hr": int(line[0:4]),
            "flamsteed": line[4:7].strip(),
            "bayer": line[7:10].strip(),
            "superscript": line[10:11].strip(),
            "constellation": line[11:14].strip(),
            "hd": line[25:31].strip(),
            "ra": ra, "dec": dec, "vmag": float(line[102:107]),
        })
    return stars


def parse_designation(text):
    """(kind, key, superscript, genitive, Japanese designation) or None."""
    words = text.split()
    if words[-1] in ("A", "Aa", "C"):
        words = words[:-1]
    head, genitive = words[0], " ".join(words[1:])
    if genitive not in CONSTELLATIONS:
        return None
    letter = head[0]
    if letter in GREEK:
        sup = SUPERSCRIPT.get(head[1:], "")
        return ("bayer", GREEK[letter][0], sup, genitive, GREEK[letter][1] + sup + "星")
    if head.isdigit():
        return ("flamsteed", head, "", genitive, head + "番星")
    return None


def matches(star, designation):
    kind, key, sup, genitive, _ = designation
    if star["constellation"] != CONSTELLATIONS[genitive][0]:
        return False
    if kind == "flamsteed":
        return star["flamsteed"] == key
    return star["bayer"] == key and (not sup or star["superscript"] == sup)


def ecliptic(ra, dec):
    """Longitude and latitude (degrees) of an equatorial direction of J2000."""
    a, d = math.radians(ra), math.radians(dec)
    x = math.cos(d) * math.cos(a)
    y = math.cos(d) * math.sin(a)
    z = math.sin(d)
    ce, se = math.cos(OBLIQUITY_J2000), math.sin(OBLIQUITY_J2000)
    ye = y * ce + z * se
    ze = -y * se + z * ce
    lon = math.degrees(math.atan2(ye, x)) % 360.0
    lat = math.degrees(math.asin(max(-1.0, min(1.0, ze))))
    return lon, lat


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    source, output = Path(argv[1]), Path(argv[2])
    japanese = {}
    names_file = Path(__file__).with_name("japanese_names.tsv")
    for line in names_file.read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            iau, ja = line.split("\t")
            japanese[iau] = ja
    stars = catalogue_stars(source / "bsc5-catalog")
    named = []
    for line in (source / "starNames-IAU.txt").read_text(encoding="utf-8").splitlines():
        if "," not in line:
            continue
        name, text = line.split(",", 1)
        designation = parse_designation(text)
        if designation is None:
            continue
        candidates = [s for s in stars if matches(s, designation)]
        if candidates:
            star = min(candidates, key=lambda s: s["vmag"])
            named.append((star, name, designation))
    named.sort(key=lambda entry: (entry[0]["vmag"], entry[0]["hr"]))
    chosen, names, records = [], set(), set()
    for star, name, designation in named:
        if name in names or star["hr"] in records:
            continue
        names.add(name)
        records.add(star["hr"])
        chosen.append((star, name, designation))
        if len(chosen) == STAR_COUNT:
            break
    missing = [name for _, name, _ in chosen if name not in japanese]
    if missing:
        sys.exit("no Japanese name for: " + ", ".join(missing))
    lines = []
    for star, name, designation in chosen:
        lon, lat = ecliptic(star["ra"], star["dec"])
        genitive = designation[3]
        lines.append(f"{lon:.6f} {star['ra']:.6f}")
        lines.append(f"{lat:.6f} {star['dec']:.6f}")
        lines.append(f"{star['vmag']:.2f} {star['hr']}")
        lines.append(japanese[name])
        lines.append(CONSTELLATIONS[genitive][1] + designation[4])
    output.write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv)
