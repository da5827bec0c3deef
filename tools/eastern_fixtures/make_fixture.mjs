// Writes the oracle fixtures of the Eastern calendar tests from two npm
// packages at pinned versions. Run once by hand; the tests read only the
// committed CSV files, and nothing of this is part of the build:
//
//   node tools/eastern_fixtures/make_fixture.mjs
//
// The packages are installed into a scratch folder (never the source tree):
//   lunar-javascript 1.7.7: sexagenary pillars, nine stars, sectional terms;
//   date-chinese 2.1.4:     the Japanese lunisolar calendar after 2100.
//
// Outputs (eastern/common/testdata/):
//   pillars.csv   utc,lon,year,month,day,hour,year_star,month_star
//                 year and month from civil time of UTC+8 (the package's
//                 zone, boundaries at the exact terms), day and hour from
//                 local mean time with day changes at 23:00 (sect 1);
//                 moments within 20 minutes of a sectional term or within
//                 2 minutes of a double-hour boundary are left out
//   daystars.csv  date,star: the package's day star of each date 2015-2025
//   terms.csv     year,jd x 12: the twelve sectional terms of each year from
//                 小寒 (Sun at 285 degrees), Julian days of universal time
//   months2101.csv  year,month,leap,jdn_start: the Japanese calendar's
//                 months from lunar 2100 to 2125 (date-chinese)
//   fourpillars.csv  utc,lon,year,month,day,hour, then our indexes of the
//                 package's answers: ten gods of the year, month and hour
//                 stems (比肩 0 .. 印綬 9), the first hidden stems of the
//                 day, hour and 命宮 branches, the day stem's twelve stages
//                 on the four branches (長生 0 .. 養 11), the 命宮 branch,
//                 the 納音 of the four pillars (0 .. 29) and the two void
//                 branches; moments within three hours of a sectional term
//                 or two minutes of a double-hour boundary are left out
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const outDir = join(here, '..', '..', 'eastern', 'common', 'testdata');
const scratch = mkdtempSync(join(tmpdir(), 'eastern-fixture-'));
execFileSync('npm', ['init', '-y'], { cwd: scratch, stdio: 'ignore' });
execFileSync('npm', ['install', '--no-audit', '--no-fund', 'lunar-javascript@1.7.7', 'date-chinese@2.1.4'],
  { cwd: scratch, stdio: 'inherit' });
const require = createRequire(join(scratch, 'package.json'));
const { Solar, LunarUtil } = require('lunar-javascript');
const { CalendarJapanese } = require('date-chinese');
mkdirSync(outDir, { recursive: true });

const NUM = { '一': 1, '二': 2, '三': 3, '四': 4, '五': 5, '六': 6, '七': 7, '八': 8, '九': 9 };
const JIE = ['小寒', '立春', '惊蛰', '清明', '立夏', '芒种', '小暑', '立秋', '白露', '寒露', '立冬', '大雪'];
const pad = (n, w = 2) => String(n).padStart(w, '0');

// Deterministic pseudo-random numbers (mulberry32).
let seed = 0x5eca9e;
function random() {
  seed |= 0; seed = (seed + 0x6d2b79f5) | 0;
  let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
  t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}

function solarAt(ms) {
  const d = new Date(ms);
  return Solar.fromYmdHms(d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate(),
    d.getUTCHours(), d.getUTCMinutes(), d.getUTCSeconds());
}

// Moments (ms, UT) of the twelve sectional terms of a civil year.
function termsOf(year) {
  const table = Solar.fromYmd(year, 6, 1).getLunar().getJieQiTable();
  return JIE.map((name) => {
    const s = table[name];
    if (s.getYear() !== year) throw new Error(`${name} of ${year} lies in ${s.getYear()}`);
    return Date.UTC(s.getYear(), s.getMonth() - 1, s.getDay(), s.getHour(), s.getMinute(), s.getSecond()) -
      8 * 3600e3;
  });
}
const termCache = new Map();
function nearTerm(ms, minutes) {
  const y = new Date(ms).getUTCFullYear();
  for (const yy of [y - 1, y, y + 1]) {
    if (yy < 1900 || yy > 2100) continue;
    if (!termCache.has(yy)) termCache.set(yy, termsOf(yy));
    for (const t of termCache.get(yy)) if (Math.abs(t - ms) < minutes * 60e3) return true;
  }
  return false;
}

// --- pillars -------------------------------------------------------------
const longitudes = [135, 139.6917, 130.4017, 141.3469, 127.6809, 120.5, 150.25];
const start = Date.UTC(1901, 0, 1), end = Date.UTC(2099, 11, 31);
const rows = ['utc,lon,year,month,day,hour,year_star,month_star'];
function addPillarRow(ms, lon) {
  ms = Math.round(ms / 1000) * 1000;
  if (nearTerm(ms, 20)) return false;
  const lmt = ms + Math.round(lon / 15 * 3600) * 1000;
  const m = (new Date(lmt).getUTCHours() * 60 + new Date(lmt).getUTCMinutes()) % 120;
  if (m >= 58 && m < 62) return false;  // within 2 minutes of an odd hour
  const bj = solarAt(ms + 8 * 3600e3).getLunar();
  const ec = solarAt(lmt).getLunar().getEightChar();
  ec.setSect(1);
  const d = new Date(ms);
  rows.push([`${d.getUTCFullYear()}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())}T${pad(d.getUTCHours())}:` +
    `${pad(d.getUTCMinutes())}:${pad(d.getUTCSeconds())}`, lon, bj.getYearInGanZhiExact(), bj.getMonthInGanZhiExact(),
    ec.getDay(), ec.getTime(), NUM[bj.getYearNineStar(3).getNumber()], NUM[bj.getMonthNineStar(3).getNumber()]].join(','));
  return true;
}
for (let n = 0; n < 300;) {
  if (addPillarRow(start + random() * (end - start), longitudes[Math.floor(random() * longitudes.length)])) n++;
}
// Early January (between 1 January and 小寒) of sixty years.
for (let n = 0; n < 60;) {
  const y = 1901 + Math.floor(random() * 199);
  const ms = Date.UTC(y, 0, 1) - 9 * 3600e3 + random() * 4.5 * 86400e3;
  if (addPillarRow(ms, longitudes[Math.floor(random() * longitudes.length)])) n++;
}
writeFileSync(join(outDir, 'pillars.csv'), rows.join('\n') + '\n');

// --- day stars -----------------------------------------------------------
const stars = ['date,star'];
for (let ms = Date.UTC(2015, 0, 1); ms <= Date.UTC(2025, 11, 31); ms += 86400e3) {
  const d = new Date(ms);
  // 12:00 JST is 11:00 in the package's zone, on the same date.
  const l = Solar.fromYmdHms(d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate(), 11, 0, 0).getLunar();
  stars.push(`${d.getUTCFullYear()}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())},${NUM[l.getDayNineStar().getNumber()]}`);
}
writeFileSync(join(outDir, 'daystars.csv'), stars.join('\n') + '\n');

// --- sectional terms -----------------------------------------------------
const terms = ['year,' + JIE.map((_, i) => `t${i}`).join(',')];
for (let y = 1900; y <= 2100; y++) {
  terms.push(y + ',' + termsOf(y).map((ms) => (ms / 86400e3 + 2440587.5).toFixed(6)).join(','));
}
writeFileSync(join(outDir, 'terms.csv'), terms.join('\n') + '\n');

// --- Japanese calendar after 2100 ----------------------------------------
const cal = new CalendarJapanese();
const months = ['year,month,leap,jdn_start'];
for (let y = 2100; y <= 2125; y++) {
  for (let m = 1; m <= 12; m++) {
    for (const leap of [false, true]) {
      const [cycle, year] = [Math.floor((y + 2637 - 1) / 60) + 1, ((y + 2637 - 1) % 60) + 1];
      cal.set(cycle, year, m, leap, 1);
      const jde = cal.toJDE();
      const check = new CalendarJapanese().fromJDE(jde);
      if (check.month !== m || check.leap !== leap) continue;  // no such (leap) month
      // Day 1 starts at midnight JST: the chronological day number of that day.
      months.push(`${y},${m},${leap ? 1 : 0},${Math.round(jde + 0.375)}`);
    }
  }
}
writeFileSync(join(outDir, 'months2101.csv'), months.join('\n') + '\n');
// --- four pillars ------------------------------------------------------
const GODS = ['比肩', '劫财', '食神', '伤官', '偏财', '正财', '七杀', '正官', '偏印', '正印'];
const STAGES = ['长生', '沐浴', '冠带', '临官', '帝旺', '衰', '病', '死', '墓', '绝', '胎', '养'];
const GAN = '甲乙丙丁戊己庚辛壬癸', ZHI = '子丑寅卯辰巳午未申酉戌亥';
const nayinOrder = [];
for (const gz of LunarUtil.JIA_ZI) if (!nayinOrder.includes(LunarUtil.NAYIN[gz])) nayinOrder.push(LunarUtil.NAYIN[gz]);
const idx = (list, x) => { const i = list.indexOf(x); if (i < 0) throw new Error(`unknown ${x}`); return i; };
const fp = ['utc,lon,year,month,day,hour,god_y,god_m,god_h,hide_d,hide_h,hide_p,stage_y,stage_m,stage_d,stage_h,' +
  'palace,nayin_y,nayin_m,nayin_d,nayin_h,void1,void2'];
for (let n = 0; n < 300;) {
  const ms = Math.round((start + random() * (end - start)) / 1000) * 1000;
  const lon = longitudes[Math.floor(random() * longitudes.length)];
  if (nearTerm(ms, 180)) continue;
  const lmt = ms + Math.round(lon / 15 * 3600) * 1000;
  const m = (new Date(lmt).getUTCHours() * 60 + new Date(lmt).getUTCMinutes()) % 120;
  if (m >= 58 && m < 62) continue;
  const ec = solarAt(lmt).getLunar().getEightChar();
  ec.setSect(1);
  const d = new Date(ms);
  const palace = ec.getMingGong().slice(1);
  const xk = ec.getDayXunKong();
  fp.push([`${d.getUTCFullYear()}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())}T${pad(d.getUTCHours())}:` +
    `${pad(d.getUTCMinutes())}:${pad(d.getUTCSeconds())}`, lon, ec.getYear(), ec.getMonth(), ec.getDay(), ec.getTime(),
    idx(GODS, ec.getYearShiShenGan()), idx(GODS, ec.getMonthShiShenGan()), idx(GODS, ec.getTimeShiShenGan()),
    idx(GAN, ec.getDayHideGan()[0]), idx(GAN, ec.getTimeHideGan()[0]), idx(GAN, LunarUtil.ZHI_HIDE_GAN[palace][0]),
    idx(STAGES, ec.getYearDiShi()), idx(STAGES, ec.getMonthDiShi()), idx(STAGES, ec.getDayDiShi()),
    idx(STAGES, ec.getTimeDiShi()), idx(ZHI, palace),
    idx(nayinOrder, ec.getYearNaYin()), idx(nayinOrder, ec.getMonthNaYin()), idx(nayinOrder, ec.getDayNaYin()),
    idx(nayinOrder, ec.getTimeNaYin()), idx(ZHI, xk[0]), idx(ZHI, xk[1])].join(','));
  n++;
}
writeFileSync(join(outDir, 'fourpillars.csv'), fp.join('\n') + '\n');
console.log(`four pillars ${fp.length - 1}`);
console.log(`pillars ${rows.length - 1}, day stars ${stars.length - 1}, term years ${terms.length - 1}, months ${months.length - 1}`);
