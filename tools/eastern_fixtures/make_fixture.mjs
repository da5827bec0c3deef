// Writes the oracle fixtures of the Eastern calendar tests from npm packages
// at pinned versions. Run once by hand; the tests read only the committed
// CSV files, and nothing of this is part of the build:
//
//   node tools/eastern_fixtures/make_fixture.mjs [common] [yearends] [syuku] [sibi]
//
// (no argument: all four groups; each group always writes the same bytes).
// The packages are installed into a scratch folder (never the source tree):
//   lunar-javascript 1.7.7: sexagenary pillars, nine stars, sectional terms;
//   date-chinese 2.1.4:     the Japanese lunisolar calendar;
//   iztro 2.6.1:            Zi Wei Dou Shu charts.
//
// Outputs of the group common (eastern/common/testdata/):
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
//
// Output of the group yearends (eastern/common/testdata/):
//   yearends.csv  utc,lon,year,year_star: the year pillar and year star of
//                 moments on 31 December and 1 January of every year from
//                 1904 to 2096 (local times 00:30, 06:00, 12:00, 20:00 and
//                 23:50 at 135 degrees east, zone UTC+9), far from any
//                 sectional term, so the zone of the package does not matter
//
// Output of the group syuku (eastern/syuku/testdata/):
//   lunardays.csv date,year,month,leap,day: the Japanese calendar's lunar date
//                 (date-chinese) of 500 days from 1873 to 2100, taken at
//                 12:00 JST
//
// Output of the group sibi (eastern/sibi/testdata/):
//   iztro.csv     the charts of iztro's byLunar (fixLeap off) for lunar dates
//                 of 1930 to 2079: the input year,month,leap,day, hour branch
//                 (1 子 .. 12 亥) and sex (0 male, 1 female), then the bureau,
//                 the life palace's branch, the branch of stars 1 to 68 in our
//                 numbering (0 for 天馬 and stars iztro lacks; iztro's 地空
//                 is our 18, its 擎羊 our 29, its 博士 twelve our 57 to 68),
//                 the brightness of stars 1 to 16, 19, 20, 29, 30 (0 blank,
//                 1 廟 .. 7 陥), the star numbers carrying 化禄, 化権, 化科,
//                 化忌, the ten-year start age and the minor-period age of
//                 branches 1 to 12, and the branch of yearly stars 1 to 24 of
//                 the birth year; dates that iztro's calendar turns into
//                 another lunar date are left out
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
execFileSync('npm', ['install', '--no-audit', '--no-fund', 'lunar-javascript@1.7.7', 'date-chinese@2.1.4',
  'iztro@2.6.1'],
  { cwd: scratch, stdio: 'inherit' });
const groups = process.argv.slice(2);
const want = (group) => groups.length === 0 || groups.includes(group);
const require = createRequire(join(scratch, 'package.json'));
const { Solar, LunarUtil } = require('lunar-javascript');
const { CalendarJapanese } = require('date-chinese');

function writeCommon() {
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
}

// A deterministic generator of its own for each group (mulberry32).
function writeYearEnds() {
  const NUM = { '一': 1, '二': 2, '三': 3, '四': 4, '五': 5, '六': 6, '七': 7, '八': 8, '九': 9 };
  const pad = (n, w = 2) => String(n).padStart(w, '0');
  const rows = ['utc,lon,year,year_star'];
  const localTimes = [[0, 30], [6, 0], [12, 0], [20, 0], [23, 50]];
  for (let y = 1904; y <= 2096; ++y) {
    const days = [];
    if (y < 2096) days.push([y, 11, 31]);
    if (y > 1904) days.push([y, 0, 1]);
    for (const [yy, mo, dd] of days) {
      for (const [h, mi] of localTimes) {
        const ms = Date.UTC(yy, mo, dd, h, mi, 0) - 9 * 3600e3;
        const bj = new Date(ms + 8 * 3600e3);
        const l = Solar.fromYmdHms(bj.getUTCFullYear(), bj.getUTCMonth() + 1, bj.getUTCDate(), bj.getUTCHours(),
          bj.getUTCMinutes(), 0).getLunar();
        const d = new Date(ms);
        rows.push([`${d.getUTCFullYear()}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())}T${pad(d.getUTCHours())}:` +
          `${pad(d.getUTCMinutes())}:00`, 135, l.getYearInGanZhiExact(), NUM[l.getYearNineStar(3).getNumber()]].join(','));
      }
    }
  }
  mkdirSync(outDir, { recursive: true });
  writeFileSync(join(outDir, 'yearends.csv'), rows.join('\n') + '\n');
  console.log(`year ends ${rows.length - 1}`);
}

function generator(seed) {
  return () => {
    seed |= 0; seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const pad2 = (n) => String(n).padStart(2, '0');

// --- lunar days of the Japanese calendar ---------------------------------
function writeSyuku() {
  const dir = join(here, '..', '..', 'eastern', 'syuku', 'testdata');
  mkdirSync(dir, { recursive: true });
  const random = generator(0x5e4c0);
  const first = Date.UTC(1873, 0, 1), last = Date.UTC(2100, 11, 31);
  const days = new Set();
  while (days.size < 500) days.add(first + Math.floor(random() * ((last - first) / 86400e3 + 1)) * 86400e3);
  const out = ['date,year,month,leap,day'];
  for (const ms of [...days].sort((a, b) => a - b)) {
    const d = new Date(ms);
    const c = new CalendarJapanese().fromGregorian(d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate());
    out.push([`${d.getUTCFullYear()}-${pad2(d.getUTCMonth() + 1)}-${pad2(d.getUTCDate())}`, c.yearFromEpochCycle(),
      c.month, c.leap ? 1 : 0, c.day].join(','));
  }
  writeFileSync(join(dir, 'lunardays.csv'), out.join('\n') + '\n');
  console.log(`lunar days ${out.length - 1}`);
}

// --- Zi Wei Dou Shu charts -----------------------------------------------
function writeSibi() {
  const { astro } = require('iztro');
  const { solar2lunar } = require('lunar-lite');
  const dir = join(here, '..', '..', 'eastern', 'sibi', 'testdata');
  mkdirSync(dir, { recursive: true });
  const random = generator(0x51b1);
  const BRANCH = '子丑寅卯辰巳午未申酉戌亥';
  const STARS = ['紫微', '天机', '太阳', '武曲', '天同', '廉贞', '天府', '太阴', '贪狼', '巨门', '天相', '天梁', '七杀',
    '破军', '文昌', '文曲', '地劫', '地空', '火星', '铃星', '左辅', '右弼', '天刑', '天姚', '', '天月', '阴煞', '禄存',
    '擎羊', '陀罗', '天魁', '天钺', '天哭', '天虚', '红鸾', '天喜', '天伤', '天使', '台辅', '封诰', '解神', '天巫',
    '三台', '八座', '恩光', '天贵', '天官', '天福', '龙池', '凤阁', '孤辰', '寡宿', '蜚廉', '破碎', '天才', '天寿'];
  const BOSHI = ['博士', '力士', '青龙', '小耗', '将军', '奏书', '飞廉', '喜神', '病符', '大耗', '伏兵', '官府'];
  const JIANGQIAN = ['将星', '攀鞍', '岁驿', '息神', '华盖', '劫煞', '灾煞', '天煞', '指背', '咸池', '月煞', '亡神'];
  const SUIQIAN = ['岁建', '晦气', '丧门', '贯索', '官符', '小耗', '大耗', '龙德', '白虎', '天德', '吊客', '病符'];
  const BRIGHT = ['', '庙', '旺', '得', '利', '平', '不', '陷'];
  const MUTAGEN = ['禄', '权', '科', '忌'];
  const BRIGHT_STARS = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 20, 29, 30];
  const idx = (list, x) => { const i = list.indexOf(x); if (i < 0) throw new Error(`unknown ${x}`); return i; };

  const header = ['year', 'month', 'leap', 'day', 'hour', 'sex', 'bureau', 'life'];
  for (let s = 1; s <= 68; s++) header.push(`s${s}`);
  for (const s of BRIGHT_STARS) header.push(`b${s}`);
  header.push('lu', 'quan', 'ke', 'ji');
  for (let b = 1; b <= 12; b++) header.push(`dec${b}`);
  for (let b = 1; b <= 12; b++) header.push(`age${b}`);
  for (let y = 1; y <= 24; y++) header.push(`y${y}`);
  const out = [header.join(',')];

  const first = Date.UTC(1930, 2, 1), last = Date.UTC(2079, 10, 30);
  let ordinary = 0, leap = 0;
  for (let n = 0; ordinary < 240 || leap < 60; n++) {
    // A lunar date from a random civil day; intercalary months are rare,
    // so after the ordinary rows only the days of intercalary months count.
    const ms = first + Math.floor(random() * ((last - first) / 86400e3)) * 86400e3;
    const d = new Date(ms);
    const l = solar2lunar(`${d.getUTCFullYear()}-${d.getUTCMonth() + 1}-${d.getUTCDate()}`);
    if (l.lunarYear < 1930 || l.lunarYear > 2079) continue;
    if (l.isLeap ? leap >= 60 : ordinary >= 240) continue;
    const hour = (out.length - 1) % 12 + 1;
    const sex = random() < 0.5 ? 0 : 1;
    const a = astro.byLunar(`${l.lunarYear}-${l.lunarMonth}-${l.lunarDay}`, hour - 1, sex ? '女' : '男', l.isLeap,
      false, 'zh-CN');
    const back = a.rawDates.lunarDate;
    if (back.lunarYear !== l.lunarYear || back.lunarMonth !== l.lunarMonth || back.lunarDay !== l.lunarDay ||
      back.isLeap !== l.isLeap) continue;
    const star = new Array(69).fill(0), bright = new Array(69).fill(0), mutagen = [0, 0, 0, 0];
    const dec = new Array(13).fill(0), age = new Array(13).fill(0), yearly = new Array(25).fill(0);
    let life = 0;
    for (const p of a.palaces) {
      const b = idx(BRANCH, p.earthlyBranch) + 1;
      if (p.name === '命宫') life = b;
      for (const s of [...p.majorStars, ...p.minorStars, ...p.adjectiveStars]) {
        const k = STARS.indexOf(s.name) + 1;
        if (k === 0) continue;
        if (star[k]) throw new Error(`${s.name} twice`);
        star[k] = b;
        bright[k] = s.brightness ? idx(BRIGHT, s.brightness) : 0;
        if (s.mutagen) mutagen[idx(MUTAGEN, s.mutagen)] = k;
      }
      star[57 + idx(BOSHI, p.boshi12)] = b;
      dec[b] = p.decadal.range[0];
      age[b] = p.ages[0];
      yearly[1 + idx(JIANGQIAN, p.jiangqian12)] = b;
      yearly[13 + idx(SUIQIAN, p.suiqian12)] = b;
    }
    const bureau = '二三四五六'.indexOf(a.fiveElementsClass[1]) + 2;
    if (bureau < 2) throw new Error(`bureau ${a.fiveElementsClass}`);
    const row = [l.lunarYear, l.lunarMonth, l.isLeap ? 1 : 0, l.lunarDay, hour, sex, bureau, life, ...star.slice(1),
      ...BRIGHT_STARS.map((s) => bright[s]), ...mutagen, ...dec.slice(1), ...age.slice(1), ...yearly.slice(1)];
    out.push(row.join(','));
    if (l.isLeap) leap++; else ordinary++;
  }
  writeFileSync(join(dir, 'iztro.csv'), out.join('\n') + '\n');
  console.log(`zi wei charts ${out.length - 1} (${leap} in intercalary months)`);
}

if (want('common')) writeCommon();
if (want('yearends')) writeYearEnds();
if (want('syuku')) writeSyuku();
if (want('sibi')) writeSibi();
