'use strict';
// The page around the grid: one tab at a time holds the learner's files (a
// Web Lock), the module is started once the saved files are loaded, and the
// links below the grid (progress, the record's download, the end's "Start
// again"). window.vxtutor is the test interface: ready, rows(), attrs().
(() => {
  const LOCK = 'vxtutor-learner-files';
  const $ = (id) => document.getElementById(id);
  const grid = $('grid');
  let module = null;
  let takeOver = () => hold({ steal: true });

  window.vxtutor = {
    ready: VxGrid.ready,
    rows: VxGrid.rows,
    attrs: VxGrid.attrs,
    keyToFrame: () => VxKeys.keyToFrame.slice(),
  };

  function notice(text) {
    const line = document.createElement('div');
    line.textContent = text;
    $('notices').appendChild(line);
    $('notices').hidden = false;
  }

  let audio = null;
  function bell() {
    // A short tone as the PC speaker gave (needs a key pressed first: the
    // browser allows sound only after the learner did something).
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 800;
      volume.gain.value = 0.05;
      tone.connect(volume).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.12);
    } catch (e) { /* no sound here */ }
  }

  function glyphTable(m) {
    const text = m.UTF8ToString(m._vx_web_glyphs());
    return [...text];
  }

  function ended() {
    VxFiles.flush();
    $('end').hidden = false;
    $('again').focus();
  }

  function start() {
    $('elsewhere').hidden = true;
    $('screen').hidden = false;
    const course = VxFiles.fetchCourse();
    const config = {
      noInitialRun: true,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      vxWaitKey: (timeoutMs) => { VxFiles.flush(); return VxKeys.waitKey(timeoutMs); },
      vxSleep: (ms) => { VxFiles.flush(); return VxKeys.sleep(ms); },
      vxPresent: (...args) => { VxGrid.present(...args); VxKeys.framed(); },
      vxBell: bell,
      vxNotice: notice,
      vxEnded: ended,
      // The files are in place before the C library reads its environment.
      preRun: [() => {
        module.addRunDependency('vx-files');
        course.then((files) => VxFiles.setUp(module, files, notice))
          .then(() => module.removeRunDependency('vx-files'))
          .catch((error) => notice('VX TUTOR could not start: ' + error.message));
      }],
      onRuntimeInitialized: () => {
        const glyphs = glyphTable(module);
        VxGrid.setGlyphs(glyphs);
        VxKeys.setGlyphs(glyphs);
        grid.focus();
        module.callMain([]);
      },
    };
    module = window.Module = config;
    const script = document.createElement('script');
    script.src = 'vxtutor.js';
    document.body.appendChild(script);
  }

  function takenOver() {
    VxKeys.stop();
    VxFiles.stop();
    $('screen').hidden = true;
    $('elsewhere').hidden = false;
    $('elsewhere-text').textContent = 'VX TUTOR was opened in another tab.';
    // Its tutor cannot go on from the other tab's files: a fresh start can.
    takeOver = () => location.reload();
  }

  // The lock is held as long as the tab runs the tutor; taken away, it ends
  // the tutor here.
  function hold(options) {
    return navigator.locks.request(LOCK, options, (lock) => {
      if (!lock) {
        $('elsewhere').hidden = false;
        return undefined;
      }
      start();
      return new Promise(() => {});
    }).catch((error) => { if (error.name === 'AbortError') takenOver(); });
  }

  function showProgress() {
    $('progress-text').textContent = module && module._vx_web_progress
      ? (() => {
        const pointer = module._vx_web_progress();
        const text = module.UTF8ToString(pointer);
        module._free(pointer);
        return text;
      })()
      : 'VX TUTOR has not started in this tab.';
    $('progress').hidden = false;
  }

  // The record for a teacher, named after the learner: NAME.REC.
  function downloadRecord(event) {
    event.preventDefault();
    const name = $('learner-name').value.trim().replace(/[^A-Za-z0-9_-]+/g, '_');
    if (!name) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([VxFiles.readRecord()], { type: 'application/octet-stream' }));
    link.download = name + '.REC';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
    $('download').hidden = true;
    grid.focus();
  }

  function closeBox(id) {
    $(id).hidden = true;
    grid.focus();
  }

  VxGrid.build($('frame'), grid, $('cursor'));
  VxKeys.attach(grid, $('buttons'), $('typing'), $('show-keyboard'));
  $('again').addEventListener('click', () => location.reload());
  $('show-progress').addEventListener('click', showProgress);
  $('progress-close').addEventListener('click', () => closeBox('progress'));
  $('show-download').addEventListener('click', () => {
    $('download').hidden = false;
    $('learner-name').focus();
  });
  $('download-form').addEventListener('submit', downloadRecord);
  $('download-cancel').addEventListener('click', () => closeBox('download'));
  $('take-over').addEventListener('click', () => takeOver());
  window.addEventListener('pagehide', () => VxFiles.flush());

  if (navigator.locks) hold({ ifAvailable: true });
  else start();
})();
