'use strict';
// The files in the browser: the site's course read-only in /course, the
// learner's folder ($XDG_STATE_HOME/vxtutor: session, colours, record, the
// rewritten lesson text) in IndexedDB through IDBFS. Every change there is
// written through at the tutor's next wait, which follows each save.
const VxFiles = (() => {
  const STATE = '/state';
  const COURSE = '/course';
  const COURSE_FILES = ['VXTUTOR.TXT', 'VXTUTOR.NDX', 'VXTEST.TXT', 'VXTEST.NDX'];
  // VX TEST is inside the module; the tutor looks for its file along PATH
  // before it starts it, so a stand-in holds the place.
  const PROGRAM_FOLDER = '/bin';

  let FS = null;
  let dirty = false;
  let stopped = false;
  let syncing = Promise.resolve();

  // The course, fetched at once (in parallel with the module), revalidated
  // so that a new site never starts with an old course from the cache.
  function fetchCourse() {
    return Promise.all(COURSE_FILES.map((name) =>
      fetch('course/' + name, { cache: 'no-cache' }).then((response) => {
        if (!response.ok) throw new Error('course/' + name + ': ' + response.status);
        return response.arrayBuffer();
      }).then((bytes) => [name, new Uint8Array(bytes)])));
  }

  function watch(name) {
    const original = FS[name];
    FS[name] = function watched(...args) {
      const result = original.apply(this, args);
      const target = args[0];
      const path = typeof target === 'string' ? target : (target && target.path) || '';
      if (path.startsWith(STATE + '/') || path.startsWith('state/')) dirty = true;
      return result;
    };
  }

  function setUp(module, course, onLost) {
    FS = module.FS;
    FS.mkdir(COURSE);
    for (const [name, bytes] of course) {
      FS.writeFile(COURSE + '/' + name, bytes);
      FS.chmod(COURSE + '/' + name, 0o444);
    }
    FS.chmod(COURSE, 0o555);
    FS.mkdir(PROGRAM_FOLDER);
    FS.writeFile(PROGRAM_FOLDER + '/VXTEST.EXE', 'VX TEST runs inside this page.\n');
    module.ENV.PATH = PROGRAM_FOLDER;
    module.ENV.XDG_STATE_HOME = STATE;
    FS.mkdir(STATE);
    FS.mount(module.IDBFS, {}, STATE);
    for (const name of ['write', 'rename', 'unlink', 'rmdir', 'mkdir', 'truncate', 'ftruncate', 'symlink']) watch(name);
    // Without the browser's storage (some private windows) the tutor still
    // runs; only the place is not kept.
    return new Promise((resolve) => FS.syncfs(true, (error) => {
      if (error) {
        stopped = true;
        onLost('This browser does not let the page keep files: your place will not be kept.');
      }
      resolve();
    }));
  }

  function flush() {
    if (!dirty || stopped || !FS) return syncing;
    dirty = false;
    syncing = syncing.then(() => new Promise((resolve) => FS.syncfs(false, (error) => {
      if (error) console.warn('VX TUTOR: saving to the browser failed', error);
      resolve();
    })));
    return syncing;
  }

  function readRecord() {
    const path = STATE + '/vxtutor/VXTUTOR.REC';
    try {
      return FS ? FS.readFile(path) : new Uint8Array(0);
    } catch (e) {
      return new Uint8Array(0);
    }
  }

  // Another tab took over: this one writes nothing more.
  function stop() { stopped = true; }

  return { fetchCourse, setUp, flush, readRecord, stop };
})();
