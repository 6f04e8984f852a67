/*
 * Builds the scripts the preview adds to a page and inserts them into its HTML.
 * injectWebPreviewBridge puts error capture and the fetch relay at the start of the head, and the
 * bridge before the closing body tag. In the page the scripts meet through window globals: the
 * errors gathered by the first are read when the bridge collects its facts. The relay sends
 * requests to the path answered by forwardWebPreviewRequest, and the bridge talks JSON over a
 * WebSocket on the page's own host.
 */
#include "editor/preview/web/web_preview_scripts.h"

namespace tovik::editor {

// The listeners must be registered before the page's own scripts run, or early errors are missed.
// They listen without capture, and a failed image or script load does not bubble, so the list
// holds script errors and unhandled rejections. Texts are cut to 200 characters, or 180 after the
// "promise: " mark. The facts report takes the first three entries, so the earliest errors are the
// ones seen.
const std::string& webPreviewErrorCaptureScript() {
  // Built once on first use, so the returned reference stays valid until the program exits. In a
  // raw string, backslashes reach the page as written, and the text must not contain the closing
  // delimiter.
  static const std::string script = R"JS(<script>(function(){
window.__tovikErrors=[];
window.addEventListener('error',function(e){
  var m=(e&&e.message)?e.message:String(e);
  window.__tovikErrors.push(String(m).slice(0,200));
});
window.addEventListener('unhandledrejection',function(e){
  window.__tovikErrors.push('promise: '+String(e&&e.reason).slice(0,180));
});
})();</script>)JS";
  return script;
}

// Tries each cross-origin request directly first. fetch rejects on a network or CORS failure but
// resolves on an HTTP error status, so a 404 does not lead to the relay. After one rejection the
// origin is marked and its later requests go straight to the relay, until a reload empties the
// marks. The slash search starts at index 8 to pass the two in the scheme: an https host starts at
// 8, and an http host at 7 has at least one character before its slash.
const std::string& webPreviewFetchRelayScript() {
  // The path literal must stay equal to kWebPreviewProxyPrefix, which the server strips by length.
  // encodeURIComponent keeps the target's own slashes and query inside that one path, and
  // decodeUriComponent undoes it.
  static const std::string script = R"JS(<script>(function(){
var saved=window.fetch;
if(!saved)return;
var marked={};
function relayed(address,init){
  return saved.call(window,'/__tovik_proxy/'+encodeURIComponent(address),init);
}
window.fetch=function(input,init){
  var address=(input&&input.url)?input.url:String(input);
  if(!(address.indexOf('http://')===0||address.indexOf('https://')===0)||address.indexOf(location.origin)===0){
    return saved.apply(window,arguments);
  }
  var slash=address.indexOf('/',8);
  var origin=slash<0?address:address.slice(0,slash);
  if(marked[origin])return relayed(address,init);
  var args=arguments;
  return saved.apply(window,args).catch(function(){
    marked[origin]=true;
    var list=window.__tovikProxied||(window.__tovikProxied=[]);
    if(list.indexOf(origin)<0)list.push(origin);
    return relayed(address,init);
  });
};
})();</script>)JS";
  return script;
}

// The bridge reconnects 500 ms after a close, including a failed attempt, and messages sent while
// the socket is not open are dropped. An element's id is its position among the marked elements:
// "e3" is index 3 of a fresh query, so it holds only while that set is unchanged, and "inspect"
// sends a new tree. In select mode the click listener runs in the capture phase, ahead of handlers
// on the page's elements, and stops the click once a marked ancestor is found.
const std::string& webPreviewBridgeScript() {
  // The shake sampler in this script finds elements that jitter. At least 50 ms apart, it compares
  // left plus top of up to 600 marked elements, ignoring moves of 0.5 px or less. After 20
  // samples, an element with at least 4 direction changes and 2 px of total movement counts:
  // positions 10, 11, 10, 11, 10, 11 give 4 changes and 5 px. The result stands until the next 20
  // samples are done, so facts may describe the previous round.
  static const std::string script = R"JS(<script>(function(){
var socket=null,pick=false,overlay=null;
function marked(){return Array.prototype.slice.call(document.querySelectorAll('[data-tovik-src]'));}
function nameOf(el){return el.getAttribute('data-tovik-name')||el.tagName.toLowerCase();}
function rectOf(el){var r=el.getBoundingClientRect();return {left:r.left,top:r.top,width:r.width,height:r.height};}
function send(message){if(socket&&socket.readyState===1)socket.send(JSON.stringify(message));}
function sendTree(){
  var nodes=marked().map(function(el,i){var r=rectOf(el);
    return {id:'e'+i,name:nameOf(el),src:el.getAttribute('data-tovik-src'),left:r.left,top:r.top,width:r.width,height:r.height};});
  var vars=[];
  if(window.__tovikState&&window.__tovikVars){
    Object.keys(window.__tovikVars).forEach(function(k){vars.push({name:k,value:window.__tovikState[window.__tovikVars[k]]});});
  }
  send({type:'tree',nodes:nodes,vars:vars});
}
function connect(){
  socket=new WebSocket((location.protocol==='https:'?'wss://':'ws://')+location.host+'/_bridge');
  socket.onopen=function(){setTimeout(sendTree,150);};
  socket.onclose=function(){setTimeout(connect,500);};
  socket.onmessage=function(e){var m;try{m=JSON.parse(e.data);}catch(x){return;}if(m&&typeof m==='object')handle(m);};
}
document.addEventListener('click',function(e){
  if(!pick||!socket||socket.readyState!==1)return;
  var el=e.target;
  while(el&&el.nodeType===1&&!el.getAttribute('data-tovik-src'))el=el.parentElement;
  if(!el||el.nodeType!==1)return;
  e.preventDefault();e.stopPropagation();
  var r=rectOf(el);
  send({type:'selected',name:nameOf(el),src:el.getAttribute('data-tovik-src'),left:r.left,top:r.top,width:r.width,height:r.height});
},true);
function highlight(id){
  var list=marked();var i=parseInt(String(id||'').replace('e',''),10);
  var el=list[i];
  if(isNaN(i)||!el){if(overlay)overlay.style.display='none';return;}
  if(!overlay){overlay=document.createElement('div');
    var s=overlay.style;s.position='fixed';s.pointerEvents='none';s.zIndex='2147483646';
    s.border='2px solid #6C5CE7';s.background='rgba(108,92,231,0.12)';s.borderRadius='3px';
    document.body.appendChild(overlay);}
  var r=el.getBoundingClientRect(),o=overlay.style;
  o.display='block';o.left=r.left+'px';o.top=r.top+'px';o.width=r.width+'px';o.height=r.height+'px';
}
var shake={last:0,samples:0,pos:[],dir:[],mov:[],flips:[],result:{n:0,idx:null}};
function sampleShake(now){
  if(now-shake.last>=50){
    shake.last=now;
    var list=marked(),count=Math.min(list.length,600);
    for(var i=0;i<count;i++){
      var r=list[i].getBoundingClientRect(),p=r.top+r.left;
      if(shake.pos[i]!==undefined){
        var d=p-shake.pos[i],dir=d>0.5?1:(d<-0.5?-1:0);
        if(dir!==0){
          shake.mov[i]=(shake.mov[i]||0)+Math.abs(d);
          if(shake.dir[i]&&shake.dir[i]!==dir)shake.flips[i]=(shake.flips[i]||0)+1;
          shake.dir[i]=dir;
        }
      }
      shake.pos[i]=p;
    }
    if(++shake.samples>=20){
      var n=0,idx=null,most=-1;
      for(var j=0;j<shake.flips.length;j++){
        var f=shake.flips[j]||0;
        if(f>=4&&(shake.mov[j]||0)>=2){n++;if(f>most){most=f;idx=j;}}
      }
      shake.result={n:n,idx:idx};shake.flips=[];shake.dir=[];shake.mov=[];shake.samples=0;
    }
  }
  requestAnimationFrame(sampleShake);
}
requestAnimationFrame(sampleShake);
window.__tovikShake=function(){return shake.result;};
function hex(text){
  if(!text)return null;
  var nums=String(text).match(/[0-9.]+/g);
  if(!nums||nums.length<3)return null;
  if(nums.length>=4&&parseFloat(nums[3])===0)return null;
  var scale=String(text).indexOf('color(')===0?255:1,out='#';
  for(var i=0;i<3;i++){var v=Math.round(parseFloat(nums[i])*scale);v=Math.max(0,Math.min(255,v));out+=(v<16?'0':'')+v.toString(16).toUpperCase();}
  return out;
}
function round1(v){return Math.round(v*10)/10;}
function hasColour(cs){return !!hex(cs.backgroundColor);}
function collectFacts(){
  var list=marked(),index=new Map(),nodes=[],rightEdge=-Infinity,rightIndex=null;
  list.forEach(function(el,i){index.set(el,i);});
  list.forEach(function(el,i){
    var cs=getComputedStyle(el),r=el.getBoundingClientRect(),node={i:i},flags='';
    var hidden=cs.display==='none'||cs.visibility==='hidden';
    if(r.width>0.5&&r.right>rightEdge&&!hidden){rightEdge=r.right;rightIndex=i;}
    var name=el.getAttribute('data-tovik-name');if(name!==null)node.n=name;
    var transformed=cs.transform!=='none',parent=null;
    for(var a=el.parentElement;a;a=a.parentElement){
      if(index.has(a)){parent=index.get(a);break;}
      if(!transformed&&getComputedStyle(a).transform!=='none')transformed=true;
    }
    if(transformed)flags+='T';
    if(parent!==null&&parent!==i-1)node.p=parent;
    if(r.width<0.5&&r.height<0.5)flags+='z';
    var x=Math.round(r.left),y=Math.round(r.top);
    if(x!==0)node.x=x;if(y!==0)node.y=y;
    node.w=Math.round(r.width);node.h=Math.round(r.height);
    var op=parseFloat(cs.opacity);
    if(!isNaN(op)&&op<1){node.op=Math.round(op*100);if(op<=0)flags+='h';}
    if(hidden)flags+='o';
    var own='';
    for(var c=el.firstChild;c;c=c.nextSibling)if(c.nodeType===3)own+=c.nodeValue;
    own=own.trim().slice(0,120);
    if(own){
      node.t=own;
      var fw=parseInt(cs.fontWeight,10);
      node.ts=[hex(cs.color),Math.round(parseFloat(cs.fontSize)),isNaN(fw)?null:fw];
      var clamp=cs.webkitLineClamp||cs.lineClamp;
      if(clamp&&clamp!=='none'){var ml=parseInt(clamp,10);if(!isNaN(ml))node.ml=ml;}
    }
    var bg=hex(cs.backgroundColor);
    if(bg)node.bg=bg;
    else if(cs.backgroundImage&&cs.backgroundImage!=='none')flags+='?';
    else{
      for(var b=el.parentElement;b;b=b.parentElement){
        var bs=getComputedStyle(b);
        if(bs.backgroundImage&&bs.backgroundImage!=='none'){flags+='?';break;}
        var bc=hex(bs.backgroundColor);if(bc){node.bg=bc;break;}
      }
    }
    var bw=parseFloat(cs.borderTopWidth);if(bw>0)node.bw=round1(bw);
    var br=parseFloat(cs.borderTopLeftRadius);if(br>0)node.br=round1(br);
    var parts=(el.getAttribute('data-tovik-src')||'').split(':');
    if(parts.length>1){
      var file=parts.slice(0,parts.length-2).join(':')||parts[0];
      node.s=[file,parseInt(parts[parts.length-2],10),parseInt(parts[parts.length-1],10)];
    }
    if(flags)node.f=flags;
    nodes.push(node);
  });
  var root=document.getElementById('__rs')||document.scrollingElement||document.documentElement;
  var cw=Math.round(root.clientWidth),sw=Math.round(root.scrollWidth);
  var facts={v:1,root:[cw,Math.round(Math.max(root.scrollHeight,root.clientHeight))],n:nodes};
  facts.vh=Math.round(root.clientHeight);
  if(sw>cw+1){facts.dw=sw;if(rightIndex!==null&&rightEdge>cw)facts.dwn=rightIndex;}
  if(window.__tovikErrors&&window.__tovikErrors.length)facts.err=window.__tovikErrors.slice(0,3);
  var nv=0,st=document.documentElement.style;
  for(var k=0;k<st.length;k++){var pn=st[k];if(pn.indexOf('--v-')===0||pn.indexOf('--b-')===0)nv++;}
  if(nv)facts.nv=nv;
  var sh=shake.result;if(sh.n){facts.sh=sh.n;if(sh.idx!==null)facts.shn=sh.idx;}
  if(window.__tovikLayoutLoop){
    facts.lp=window.__tovikLayoutLoop;
    var box=document.querySelector('[data-tovik-size="'+String(window.__tovikLayoutLoop).replace(/"/g,'\\"')+'"]');
    for(var m=box;m;m=m.parentElement){if(index.has(m)){facts.lpn=index.get(m);break;}}
  }
  return facts;
}
window.__tovikFacts=collectFacts;
function appearance(m){
  var mode=m.brightness==='dark'?'dark':(m.brightness==='light'?'light':'system');
  if(window.R$theme&&window.R$theme.simulate){window.R$theme.simulate(mode,m.replay!==true);return;}
  if(mode==='system')document.documentElement.removeAttribute('data-theme');
  else document.documentElement.setAttribute('data-theme',mode);
}
function locale(m){
  var segs=location.pathname.split('/').filter(function(s){return s.length>0;});
  var known=Array.isArray(m.known)?m.known:[];
  if(segs.length&&known.indexOf(segs[0])>=0){segs[0]=m.code;location.pathname='/'+segs.join('/');}
  else location.reload();
}
function handle(m){
  switch(m.type){
    case 'reload':location.reload();break;
    case 'navigate':if(m.url)location.href=m.url;break;
    case 'inspect':sendTree();break;
    case 'facts':send({type:'facts',facts:collectFacts()});break;
    case 'highlight':highlight(m.id);break;
    case 'clearHighlight':if(overlay)overlay.style.display='none';break;
    case 'setVar':
      if(window.__tovikState&&window.__tovikVars&&Object.prototype.hasOwnProperty.call(window.__tovikVars,m.name))
        window.__tovikState[window.__tovikVars[m.name]]=m.value;
      break;
    case 'appearance':appearance(m);break;
    case 'locale':locale(m);break;
    case 'selectMode':pick=!!m.enabled;document.body.style.cursor=pick?'crosshair':'';break;
  }
}
connect();
})();</script>)JS";
  // In the facts built above, defaults are left out to keep the message small: x and y when zero,
  // and the parent index when it is the node just before. The source mark is split from its end,
  // so "a:b:12:5" gives file "a:b" with 12 and 5. A transparent background takes the nearest
  // ancestor's colour, or the flag "?" if a background image comes first.
  return script;
}

std::string injectWebPreviewBridge(std::string_view html) {
  std::string out(html);
  // The last match is taken, so the same text quoted in an earlier inline script does not attract
  // the bridge. Placed here, the bridge runs once document.body exists.
  const std::size_t bodyEnd = out.rfind("</body>");
  if (bodyEnd == std::string::npos) out += webPreviewBridgeScript();
  else out.insert(bodyEnd, webPreviewBridgeScript());
  // Error capture comes first, so it is already listening when the relay and the page's scripts
  // run. The relay must replace window.fetch before page code keeps its own reference to it.
  const std::string head = webPreviewErrorCaptureScript() + webPreviewFetchRelayScript();
  const std::size_t headStart = out.find("<head>");
  // Without an exact "<head>" the scripts go to the very front, still ahead of the page's code.
  // Otherwise the offset 6 is the length of that tag.
  if (headStart == std::string::npos) out.insert(0, head);
  else out.insert(headStart + 6, head);
  return out;
}

}  // namespace tovik::editor
