// The browser's side of the web driver and its services, linked into tiffinora.js
// (--js-library). The game's C++ calls these; none of them blocks the page: the two waits
// (the next animation frame, a rest until input or a timer) hand the page back to the browser
// through Asyncify and resume the game from the browser's callback.

mergeInto(LibraryManager.library, {
  // --- frames ---
  tiffinora_web_wait_animation_frame: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      requestAnimationFrame(function () {
        wakeUp();
      });
    });
  },

  // Resumes after `seconds` (negative: none) or at the page's next input, whichever is first.
  tiffinora_web_rest: function (seconds) {
    return Asyncify.handleSleep(function (wakeUp) {
      var timer = null;
      var done = function () {
        if (timer !== null) clearTimeout(timer);
        Module.tiffinoraWake = null;
        requestAnimationFrame(function () {
          wakeUp();
        });
      };
      Module.tiffinoraWake = done;
      if (seconds >= 0) timer = setTimeout(done, Math.ceil(seconds * 1000));
    });
  },

  tiffinora_web_now_seconds: function () {
    return performance.now() / 1000;
  },

  // Whether the page is hidden now (another tab, the screen off, the app in the background).
  tiffinora_web_page_hidden: function () {
    return document.visibilityState === 'hidden' ? 1 : 0;
  },

  // --- storage ---
  // Writes the data folder back to IndexedDB; a write asked for while one runs follows it.
  tiffinora_web_sync_storage: function () {
    if (Module.tiffinoraStorage) Module.tiffinoraStorage.save();
  },

  // --- scripts ---
  // The text at `url`, fetched (0 with the reason on the console when it cannot be).
  tiffinora_web_fetch_text: function (url) {
    return Asyncify.handleSleep(function (wakeUp) {
      var address = UTF8ToString(url);
      fetch(address, { cache: 'no-store' })
        .then(function (response) {
          if (!response.ok) throw new Error('HTTP status ' + response.status);
          return response.text();
        })
        .then(function (text) {
          wakeUp(allocateUTF8(text));
        })
        .catch(function (error) {
          console.error('cannot fetch the script ' + address + ': ' + error);
          wakeUp(0);
        });
    });
  },

  // --- HTTP ---
  // Starts a request; its outcome is read with the calls below once state(id) is 1. The body
  // is read as it arrives, so a body over `maxBytes` stops at once, and a watchdog fails a
  // transfer that moves fewer than `stallBytes` a second for `stallSeconds`, the wait for the
  // answer included (a page cannot see the connection itself: the browser's own connect
  // timeout stands for http.connectSeconds). Redirects are not followed.
  tiffinora_web_http_start__deps: ['$tiffinoraHttp'],
  tiffinora_web_http_start: function (id, method, url, body, bodyLength, maxBytes, stallSeconds, stallBytes) {
    var request = { state: 0, status: 0, error: '', chunks: [], size: 0 };
    tiffinoraHttp.requests[id] = request;
    var controller = new AbortController();
    var options = { method: UTF8ToString(method), redirect: 'manual', signal: controller.signal,
                    cache: 'no-store', credentials: 'omit' };
    if (body) {
      options.body = UTF8ToString(body, bodyLength);
      options.headers = { 'Content-Type': 'application/x-www-form-urlencoded' };
    }
    var fail = function (error) {
      if (request.state !== 0) return;
      request.state = 1;
      request.error = error;
      request.chunks = [];
      clearInterval(watchdog);
      controller.abort();
    };
    var window = { start: performance.now(), bytes: 0 };
    var watchdog = setInterval(function () {
      var now = performance.now();
      if (now - window.start >= stallSeconds * 1000) {
        if (window.bytes < stallBytes * stallSeconds) {
          fail('the transfer stalled (fewer than ' + stallBytes + ' bytes a second for ' + stallSeconds + ' s)');
          return;
        }
        window = { start: now, bytes: 0 };
      }
    }, 1000);
    fetch(UTF8ToString(url), options)
      .then(function (response) {
        if (response.type === 'opaqueredirect' || (response.status >= 300 && response.status < 400)) {
          request.status = response.status;
          fail('a redirect was not followed');
          return;
        }
        request.status = response.status;
        var reader = response.body.getReader();
        var pump = function () {
          return reader.read().then(function (part) {
            if (request.state !== 0) return;
            if (part.done) {
              clearInterval(watchdog);
              request.state = 1;
              return;
            }
            request.size += part.value.length;
            window.bytes += part.value.length;
            if (request.size > maxBytes) {
              request.oversized = true;
              fail('the body is over ' + maxBytes + ' bytes');
              return;
            }
            request.chunks.push(part.value);
            return pump();
          });
        };
        return pump();
      })
      .catch(function (error) {
        fail(String(error && error.message ? error.message : error));
      });
  },

  $tiffinoraHttp: { requests: {} },

  tiffinora_web_http_state__deps: ['$tiffinoraHttp'],
  tiffinora_web_http_state: function (id) {
    var request = tiffinoraHttp.requests[id];
    return request ? request.state : 1;
  },

  tiffinora_web_http_status__deps: ['$tiffinoraHttp'],
  tiffinora_web_http_status: function (id) {
    var request = tiffinoraHttp.requests[id];
    return request ? request.status : 0;
  },

  // 0: the body arrived whole; 1: it failed (the reason in error); 2: it outgrew its cap.
  tiffinora_web_http_outcome__deps: ['$tiffinoraHttp'],
  tiffinora_web_http_outcome: function (id) {
    var request = tiffinoraHttp.requests[id];
    if (!request) return 1;
    return request.oversized ? 2 : request.error ? 1 : 0;
  },

  tiffinora_web_http_error__deps: ['$tiffinoraHttp'],
  tiffinora_web_http_error: function (id) {
    var request = tiffinoraHttp.requests[id];
    return allocateUTF8(request ? request.error : 'no such request');
  },

  tiffinora_web_http_body_size__deps: ['$tiffinoraHttp'],
  tiffinora_web_http_body_size: function (id) {
    var request = tiffinoraHttp.requests[id];
    return request ? request.size : 0;
  },

  // Copies the body into `target` and forgets the request.
  tiffinora_web_http_take_body__deps: ['$tiffinoraHttp'],
  tiffinora_web_http_take_body: function (id, target) {
    var request = tiffinoraHttp.requests[id];
    if (request) {
      var offset = 0;
      for (var i = 0; i < request.chunks.length; i++) {
        HEAPU8.set(request.chunks[i], target + offset);
        offset += request.chunks[i].length;
      }
    }
    delete tiffinoraHttp.requests[id];
  },

  // --- video ---
  // A <video> element for the file at `path` of the page's file system, muted (so the browser
  // lets it play without a gesture of its own), never attached to the page.
  tiffinora_web_video_open__deps: ['$tiffinoraVideos'],
  tiffinora_web_video_open: function (path) {
    var id = tiffinoraVideos.next++;
    var video = document.createElement('video');
    video.muted = true;
    video.playsInline = true;
    video.preload = 'auto';
    var url = URL.createObjectURL(new Blob([FS.readFile(UTF8ToString(path))], { type: 'video/mp4' }));
    video.src = url;
    tiffinoraVideos.streams[id] = { video: video, url: url, started: false, shownTime: -1, canvas: null };
    return id;
  },

  $tiffinoraVideos: { next: 1, streams: {} },

  // Starts the video at its first call; 1 when a picture not yet copied is ready.
  tiffinora_web_video_advance__deps: ['$tiffinoraVideos'],
  tiffinora_web_video_advance: function (id) {
    var stream = tiffinoraVideos.streams[id];
    if (!stream || stream.video.error) return 0;
    if (!stream.started) {
      stream.started = true;
      var playing = stream.video.play();
      if (playing && playing.catch) playing.catch(function () {});
    }
    if (stream.video.readyState < 2 || stream.video.currentTime === stream.shownTime) return 0;
    return 1;
  },

  tiffinora_web_video_width__deps: ['$tiffinoraVideos'],
  tiffinora_web_video_width: function (id) {
    var stream = tiffinoraVideos.streams[id];
    return stream ? stream.video.videoWidth : 0;
  },

  tiffinora_web_video_height__deps: ['$tiffinoraVideos'],
  tiffinora_web_video_height: function (id) {
    var stream = tiffinoraVideos.streams[id];
    return stream ? stream.video.videoHeight : 0;
  },

  // Copies the picture now showing as RGBA rows into `target` (width * height * 4 bytes).
  tiffinora_web_video_copy_frame__deps: ['$tiffinoraVideos'],
  tiffinora_web_video_copy_frame: function (id, target) {
    var stream = tiffinoraVideos.streams[id];
    var video = stream.video;
    var width = video.videoWidth, height = video.videoHeight;
    if (!stream.canvas) stream.canvas = document.createElement('canvas');
    stream.canvas.width = width;
    stream.canvas.height = height;
    var context = stream.canvas.getContext('2d', { willReadFrequently: true });
    context.drawImage(video, 0, 0, width, height);
    HEAPU8.set(context.getImageData(0, 0, width, height).data, target);
    stream.shownTime = video.currentTime;
  },

  tiffinora_web_video_ended__deps: ['$tiffinoraVideos'],
  tiffinora_web_video_ended: function (id) {
    var stream = tiffinoraVideos.streams[id];
    return stream && stream.video.ended ? 1 : 0;
  },

  tiffinora_web_video_rewind__deps: ['$tiffinoraVideos'],
  tiffinora_web_video_rewind: function (id) {
    var stream = tiffinoraVideos.streams[id];
    if (!stream) return;
    stream.video.currentTime = 0;
    stream.shownTime = -1;
    if (stream.started) {
      var playing = stream.video.play();
      if (playing && playing.catch) playing.catch(function () {});
    }
  },

  tiffinora_web_video_close__deps: ['$tiffinoraVideos'],
  tiffinora_web_video_close: function (id) {
    var stream = tiffinoraVideos.streams[id];
    if (!stream) return;
    stream.video.pause();
    stream.video.removeAttribute('src');
    stream.video.load();
    URL.revokeObjectURL(stream.url);
    delete tiffinoraVideos.streams[id];
  },

  // --- links out, pictures ---
  // Opens the address in a new browsing context, cut off from the game's page (noopener). With
  // noopener the browser gives no handle back, opened or not: a blocked pop-up cannot be told.
  tiffinora_web_open_url: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },

  // Offers the file of the data folder at `path` to the player: the share sheet where the
  // browser has one for files, else a download named `name`.
  tiffinora_web_offer_file: function (path, name) {
    var bytes = FS.readFile(UTF8ToString(path));
    var fileName = UTF8ToString(name);
    var blob = new Blob([bytes], { type: 'image/png' });
    var download = function () {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = fileName;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    };
    var file = typeof File === 'function' ? new File([blob], fileName, { type: 'image/png' }) : null;
    if (file && navigator.canShare && navigator.canShare({ files: [file] })) {
      navigator.share({ files: [file], title: fileName }).catch(download);
    } else {
      download();
    }
  },
});
